// The class register in the preview: its controls, the click areas of the day headers and
// the absence and event dialogs opened from the page.

#include "print/frmdruck_klassenbuch.h"

#include "basis/fehler.h"
#include "basis/rueckfragen.h"
#include "dialogs/frmevent.h"
#include "dialogs/frmfehlzeit.h"
#include "dialogs/steuerelementname.h"
#include "domain/programm.h"
#include "print/frmdruck.h"
#include "print/frmdruck_ausfall.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

// A transparent area over a day's header cell; any mouse button asks for its menu.
class KopfFeld : public QLabel
{
public:
    // The area knows nothing of the register; it hands itself and the mouse position to the
    // callback, which reads the day from its property "Tag".
    KopfFeld(QWidget* eltern, std::function<void(KopfFeld*, QPoint)> geklickt)
        : QLabel(eltern), m_geklickt(std::move(geklickt))
    {
    }

protected:
    void mousePressEvent(QMouseEvent* ereignis) override
    {
        // The position is passed in screen coordinates because QMenu::exec() expects them.
        m_geklickt(this, ereignis->globalPosition().toPoint());
    }

private:
    std::function<void(KopfFeld*, QPoint)> m_geklickt;
};

KlassenbuchVorschau::KlassenbuchVorschau(Programm& programm)
    : m_programm(programm), m_buch(programm, programm.werte.AktuelleKlassenID)
{
}

// The list of header areas deletes nothing here; each area is a child of the window's page image,
// and Qt deletes children with their parent.
KlassenbuchVorschau::~KlassenbuchVorschau() = default;

// Builds the controls as children of the window, which therefore owns them. The date field gets
// its value only in datenLaden(), so that has to run before the first drawing.
void KlassenbuchVorschau::einrichten(frmDruck& fenster)
{
    m_fenster = &fenster;
    auto* label = new QLabel(u"S t a r t d a t u m"_s, &fenster);
    label->setObjectName(u"Label1"_s);
    fenster.platzieren(label, 3300, 0, 1900, 210);

    DTPicker1 = new QDateEdit(&fenster);
    DTPicker1->setObjectName(u"DTPicker1"_s);
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(u"dd.MM.yyyy"_s);
    fenster.platzieren(DTPicker1, 3300, 210, 1500, 345);

    txtAnzahlTage = new QLineEdit(QString::number(m_buch.AnzahlTage), &fenster);
    txtAnzahlTage->setObjectName(u"txtAnzahlTage"_s);
    txtAnzahlTage->setReadOnly(true);
    txtAnzahlTage->setAlignment(Qt::AlignRight);
    txtAnzahlTage->setToolTip(u"Anzahl der Tage"_s);
    fenster.platzieren(txtAnzahlTage, 4875, 210, 480, 345);
    // The two arrow buttons together are as high as the number field beside them: 172 + 173 = 345
    // twips, the lower one starting at 210 + 172 = 382.
    auto* auf = new QToolButton(&fenster);
    auf->setObjectName(u"UpDown1(0)"_s);
    auf->setArrowType(Qt::UpArrow);
    fenster.platzieren(auf, 5355, 210, 255, 172);
    auto* ab = new QToolButton(&fenster);
    ab->setObjectName(u"UpDown1(1)"_s);
    ab->setArrowType(Qt::DownArrow);
    fenster.platzieren(ab, 5355, 382, 255, 173);
    // The window is the context object of the connections, so Qt drops them when it is destroyed.
    QObject::connect(auf, &QToolButton::clicked, &fenster, [this] { AnzahlAendern(1); });
    QObject::connect(ab, &QToolButton::clicked, &fenster, [this] { AnzahlAendern(-1); });

    const QStringList tippsJM = {u"Erster Schultag"_s, u"Einen Tag zurück"_s, u"Einen Tag vor"_s,
                                 u"Letzter Schultag"_s};
    const QStringList tippsNamen = {u"Letzter Schüler"_s, u"Einen Schüler weiter"_s,
                                    u"Einen Schüler zurück"_s, u"Erster Schüler"_s};
    // Date buttons lie in a row and name buttons in a column, with 15 twips between neighbours.
    // The last date button starts at 5700 + 3 * 405 = 6915 and ends at 7305, just left of the
    // button for lost lessons at 7400.
    for (int i = 0; i < 4; ++i) {
        fenster.platzieren(fenster.btnJM(i), 5700 + i * 405, 195, 390, 360);
        fenster.btnJM(i)->setToolTip(tippsJM.at(i));
        fenster.btnJM(i)->show();
        fenster.platzieren(fenster.btnNamen(i), 30, 690 + i * 375, 375, 360);
        fenster.btnNamen(i)->setToolTip(tippsNamen.at(i));
        fenster.btnNamen(i)->show();
    }
    fenster.seitenBereichEinruecken(390);

    auto* ausfall = new QPushButton(u"Unterrichtsausfälle"_s, &fenster);
    ausfall->setObjectName(u"btnUnterrichtsAusfall"_s);
    fenster.platzieren(ausfall, 7400, 195, 2100, 360);
    QObject::connect(ausfall, &QPushButton::clicked, &fenster, [this] { AusfallOeffnen(); });

    // The menu entries have no handlers of their own; the methods that open a menu compare the
    // action returned by exec() with these pointers.
    mnuSchueler = new QMenu(&fenster);
    mnuSchueler->setObjectName(u"mnuSchüler"_s);
    mnuNachOben = mnuSchueler->addAction(u"Nach &oben"_s);
    mnuNachOben->setObjectName(u"mnuNachOben"_s);
    mnuNachUnten = mnuSchueler->addAction(u"Nach &unten"_s);
    mnuNachUnten->setObjectName(u"mnuNachUnten"_s);

    mnuPopUp = new QMenu(&fenster);
    mnuPopUp->setObjectName(u"mnuPopUp"_s);
    mnuNeu = mnuPopUp->addAction(u"Eintrag &neu"_s);
    mnuNeu->setObjectName(u"mnuNeu"_s);
    mnuAendern = mnuPopUp->addAction(u"Eintrag zeigen/ändern"_s);
    mnuAendern->setObjectName(u"mnuAendern"_s);
    mnuLoeschen = mnuPopUp->addAction(u"Eintrag löschen"_s);
    mnuLoeschen->setObjectName(u"mnuLoeschen"_s);
}

void KlassenbuchVorschau::datenLaden()
{
    m_buch.datenLaden();
    // The date field must follow the loaded start date, since SeiteZeichnen() copies the field
    // back into the register at every drawing.
    DTPicker1->setDate(m_buch.StartDatum);
}

void KlassenbuchVorschau::SeiteZeichnen(Zeichenflaeche& flaeche, Seite& seite)
{
    // A start date picked by hand counts from the next redraw on.
    m_buch.StartDatum = DTPicker1->date();
    m_buch.SeiteZeichnen(flaeche, seite);
}

void KlassenbuchVorschau::vorDemDruck()
{
    // Printing starts at the first row, even if the view had been moved further down the names.
    m_buch.StartZeile = 1;
}

void KlassenbuchVorschau::AnzahlAendern(int schritt)
{
    // At least one day stays: a step of -1 takes 2 days to 1 and is ignored at 1. No upper limit
    // is set here.
    if (schritt < 0 && m_buch.AnzahlTage <= 1)
        return;
    m_buch.AnzahlTage += schritt;
    txtAnzahlTage->setText(QString::number(m_buch.AnzahlTage));
    m_fenster->NeuZeichnen();
}

void KlassenbuchVorschau::navigation(int gruppe, int knopf)
{
    if (gruppe == 0) {
        // A date picked by hand is taken over first, so that the step counts from it. The result
        // goes back into the field, otherwise the next drawing would restore the old date.
        m_buch.StartDatum = DTPicker1->date();
        m_buch.Datumsnavigation(knopf);
        DTPicker1->setDate(m_buch.StartDatum);
    } else {
        m_buch.Namensnavigation(knopf);
    }
}

// Exactly one click area per day column, over its header cell (down to the bottom for days
// without lessons).
void KlassenbuchVorschau::nachDemZeichnen()
{
    // The existing areas are reused and only the difference is removed or added: with 7 areas and
    // 5 headers the last two are deleted, with 3 areas and 5 headers two are created.
    const QList<TagesKopf>& koepfe = m_buch.Koepfe();
    while (m_koepfe.size() > koepfe.size())
        delete m_koepfe.takeLast();
    while (m_koepfe.size() < koepfe.size()) {
        // The page image is the parent, so setGeometry() places the area relative to the page. The
        // number in the object name starts at 1.
        auto* feld =
            new KopfFeld(m_fenster->seitenBild(), [this](KopfFeld* f, QPoint ort) { KopfGeklickt(f, ort); });
        feld->setObjectName(SteuerelementName(u"lblText"_s, int(m_koepfe.size()) + 1));
        m_koepfe.append(feld);
    }
    for (int i = 0; i < koepfe.size(); ++i) {
        // Position, day and tooltip are set anew for reused areas too, because the days, their
        // order or the zoom may have changed since the last drawing.
        m_koepfe[i]->setGeometry(m_fenster->TwipsAufSeite(koepfe.at(i).Bereich));
        m_koepfe[i]->setProperty("Tag", koepfe.at(i).Tag);
        m_koepfe[i]->setToolTip(koepfe.at(i).Tooltip);
        m_koepfe[i]->show();
    }
}

// A right click in the name column offers to move the student; in a day column it opens the
// absence of that student on that day. Clicks outside the frame or on a row without a student
// (position 0) do nothing.
void KlassenbuchVorschau::seitenKlick(const QPointF& punkt, const QMouseEvent& ereignis)
{
    if (ereignis.button() != Qt::RightButton)
        return;
    const Klassenbuch::Treffer treffer = m_buch.Trefferpunkt(punkt);
    const int position = m_buch.PositionInZeile(treffer.zeile);
    if (!treffer.imRahmen || position == 0)
        return;
    if (treffer.spalte == 0)
        SchuelerVerschieben(position, ereignis.globalPosition().toPoint());
    else if (treffer.spalte <= m_buch.SpaltenDatum().size())
        FehlzeitOeffnen(position, m_buch.SpaltenDatum().at(treffer.spalte - 1));
}

void KlassenbuchVorschau::SchuelerVerschieben(int position, const QPoint& ort)
{
    // Positions count from 1: the first student cannot go further up, the last one not further
    // down.
    mnuNachOben->setEnabled(position > 1);
    mnuNachUnten->setEnabled(position < m_buch.schueler().size());
    QAction* gewaehlt = mnuSchueler->exec(ort);
    // Only the chosen move is carried out, because && stops at the first false. A menu closed
    // without a choice returns null, matches neither action and causes no redraw.
    const bool verschoben = (gewaehlt == mnuNachOben && m_buch.NachOben(position)) ||
                            (gewaehlt == mnuNachUnten && m_buch.NachUnten(position));
    if (verschoben)
        m_fenster->NeuZeichnen();
}

void KlassenbuchVorschau::FehlzeitOeffnen(int position, const QDate& tag)
{
    // The position counts from 1, the list from 0.
    const int schueler = m_buch.schueler().at(position - 1).ID;
    FehlzeitBearbeiten(m_programm, schueler, tag, m_fenster, 0);
    try {
        // The students are read again whatever was done in the dialog, since it reports nothing
        // back here. If that fails, the message is shown and the page is still drawn.
        m_buch.SchuelerLaden();
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, m_fenster->funktion());
    }
    m_fenster->NeuZeichnen();
}

void KlassenbuchVorschau::KopfGeklickt(KopfFeld* feld, const QPoint& ort)
{
    // The property starts with two characters for the kind of day, followed by its date:
    // "H:24.12.2024" gives the kind "H:" and 24 December 2024. "D:" allows only a new entry, "H:"
    // and "V:" allow showing or deleting one, and other kinds open no menu.
    const QString tag = feld->property("Tag").toString();
    const QString art = tag.left(2);
    const bool neu = art == u"D:"_s;
    const bool vorhanden = art == u"H:"_s || art == u"V:"_s;
    if (!neu && !vorhanden)
        return;
    Programmwerte& werte = m_programm.werte;
    // Day and class are stored before the menu opens; EventOeffnen() later takes the day from
    // there. They stay set even if the menu is closed without a choice.
    werte.EventDatum = QDate::fromString(tag.mid(2), u"dd.MM.yyyy"_s);
    werte.GewaehlteKlassenID = werte.AktuelleKlassenID;
    mnuNeu->setEnabled(neu);
    mnuAendern->setEnabled(vorhanden);
    mnuLoeschen->setEnabled(vorhanden);
    QAction* gewaehlt = mnuPopUp->exec(ort);
    if (!gewaehlt)
        return;
    // A null choice has been ruled out above, so whatever is neither new nor change must be the
    // delete action.
    EventOeffnen(gewaehlt == mnuNeu       ? Eventaktion::Neu
                 : gewaehlt == mnuAendern ? Eventaktion::Aendern
                                          : Eventaktion::Loeschen);
}

// A further preview of the register's class, which stays open when the register closes.
void KlassenbuchVorschau::AusfallOeffnen()
{
    // The class is set back to that of the register before the mode is created, because the mode
    // works on AktuelleKlassenID, which may have changed since the register was opened.
    m_programm.werte.AktuelleKlassenID = m_buch.klassenID();
    // The new window gets the parent of the register window, not the register window itself, as Qt
    // would otherwise delete it together with the register.
    auto* vorschau = new frmDruck(m_programm, u"Unterrichtsausfall"_s, UnterrichtsausfallModus(m_programm),
                                  m_fenster->parentWidget());
    vorschau->show();
}

void KlassenbuchVorschau::EventOeffnen(Eventaktion aktion)
{
    Programmwerte& werte = m_programm.werte;
    // Mode and data travel to the dialog through werte, so both have to be set before
    // EventBearbeiten() is called.
    werte.EventModus = aktion;
    if (aktion == Eventaktion::Neu)
        werte.EventDaten = {werte.EventDatum, werte.EventDatum};
    // A new entry made from the register belongs to the register's class.
    EventBearbeiten(m_programm, werte.AktuelleKlassenID, m_fenster);
    try {
        // Only the events are read again, as the students are not touched by this dialog; the
        // redraw then also renews the click areas of the headers.
        m_buch.EventsLaden();
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, m_fenster->funktion());
    }
    m_fenster->NeuZeichnen();
}
