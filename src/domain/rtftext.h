#pragma once

#include "domain/textsicht.h"

// Rich Text Format, as word processors write it: the text of a document is spread over control
// words (\'fc, \u252, \par), groups and line breaks that mean nothing. The source is read as
// Latin-1, one character per byte, as RTF is seven-bit text.

// The visible text: fallback characters after \uN, raw line breaks and destinations that are no
// text (font table, style sheet, document information, pictures, \* groups) left out.
Textsicht RtfTextLesen(QStringView rtf);

// Values in RTF notation (every character outside ASCII as \uN with its Windows-1252 fallback),
// after them the groups and formatting of the placeholder's source.
extern const Schreibweise RtfSchreibweise;
