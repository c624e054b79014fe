#pragma once

#include "domain/textsicht.h"

// The text parts of office documents: OpenDocument (content.xml, styles.xml) and Office Open
// XML (word/document.xml, headers, footers). Their text is split over elements as the word
// processor formatted it.
enum class XmlDokument
{
    OpenDocument,
    Word
};

// The text of an XML part: character data (in Word only that of w:t elements) and entities,
// blanks, tabs and line breaks written as elements, paragraphs ending with '\n'.
Textsicht XmlTextLesen(const QString& xml, XmlDokument art);

// Values escaped for the part; after them every element the placeholder's XML opens or closes,
// so that the part stays well-formed and the value keeps the formatting of the placeholder's
// first character.
const Schreibweise& XmlSchreibweise(XmlDokument art);

// Word drops blanks at the ends of a w:t unless told to keep them; a value padded with blanks,
// or one that ends a piece of text, keeps them in every w:t of a part.
QString WordBlanksBehalten(const QString& xml);
