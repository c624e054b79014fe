#pragma once

#include "domain/auflistungsdaten.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class Zeichenflaeche;
struct Seite;

// A placeholder of the section texts: "#" + Schluessel.
struct Platzhalter
{
    QString Schluessel;
    QString Beschreibung;
};
constexpr int PlatzhalterAnzahl = 10;
const std::array<Platzhalter, PlatzhalterAnzahl>& PlatzhalterTabelle();
// "#Anz  --->  Anzahl"; an empty slot gives "#  --->  ".
QString PlatzhalterZeile(const Platzhalter& platzhalter);
// Replaces every "#" + key (any case) by the value of its slot, slot by slot in order.
QString PlatzhalterErsetzen(QString text, const std::array<QString, PlatzhalterAnzahl>& werte);

// What the period placeholders stand for.
struct AuflistungsZeitraum
{
    QDate Von;
    QDate Bis;
    QDate Heute;
};

// The lines below the header: per section its top line, one line per entry and its bottom
// line, an empty text for an empty line. A section without texts, or with a reason that no
// longer exists, is listed under a plain heading, so no absence goes missing.
QStringList AbschnittsZeilen(const QList<AuflistungsEintrag>& eintraege, const QList<AbschnittsText>& texte,
                             const AuflistungsZeitraum& zeitraum);

// Everything a page of the listing shows.
struct Auflistung
{
    std::optional<AuflistungsKopf> Kopf;
    AuflistungsZeitraum Zeitraum;
    QDateTime Gedruckt;
    QStringList Zeilen;
};

// How many lines fit below the header of a page; measured on the unscaled page so that the
// split is the same in every zoom and on paper.
int AuflistungsZeilenProSeite(const Auflistung& auflistung, const Seite& seite);
int AuflistungsSeitenAnzahl(const Auflistung& auflistung, const Seite& unskaliert);

// Draws page nummer (from 1) with proSeite lines: the header on every page, "Seite n von m"
// when the listing needs more than one page.
void AuflistungZeichnen(Zeichenflaeche& flaeche, const Seite& seite, const Auflistung& auflistung, int nummer,
                        int proSeite);
