/*
 * Runs the login and the password tasks around it in one dialog, whose widgets change with the
 * state of the stick. The free function Anmelden claims the stick and opens an unencrypted
 * database before it shows the dialog. The constructor reads the login state through laden, and
 * button clicks then pass through Command1_Click, which also catches the store's errors.
 * m_anmeldung checks and changes passwords, while m_modus tells what the two boxes currently mean.
 * The caller's result comes from werte.Angemeldet and the state of program and database, not from
 * the dialog's return code.
 */
#include "settings/frmpasswort.h"

#include "basis/aussenwelt.h"
#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "dialogs/hilfetaste_gui.h"
#include "dialogs/steuerelementname.h"
#include "dialogs/stickzugang_gui.h"
#include "dialogs/symbolleiste_gui.h"
#include "dialogs/titel_gui.h"
#include "dialogs/twips_gui.h"
#include "dialogs/wartezeiger_gui.h"
#include "domain/programm.h"
#include "settings/anmeldung_gui.h"
#include "settings/datensicherung_gui.h"
#include "settings/frmlizenznehmer.h"
#include "settings/frmpasswortvergessen.h"
#include "settings/frmwiederherstellungsschluessel.h"
#include "store/datenbank.h"
#include "store/verschluesselung.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Long enough for a pass phrase; the password itself is never cut.
constexpr int PasswortLaenge = 256;
constexpr int AnweisungBreiteTwips = 5600;
constexpr int AnweisungHoeheTwips = 1100;
// The finder text needs the room of more than two instructions.
constexpr double GesperrtFaktor = 2.1;
// With four ticks a second the displayed seconds lag only about a quarter of a second behind the
// clock.
constexpr int WarteTakt = 250; // ms

QString SchluesseldateiFehlerText(const Programm& programm, const QString& befund)
{
    return u"Die Datenbank '"_s + QDir::toNativeSeparators(programm.pfad(Datenbank::DateiName)) +
           u"' ist verschlüsselt, aber ihre Schlüsseldatei fehlt oder ist beschädigt:\n"_s + befund +
           u"\n\nOhne die Schlüsseldatei lässt sich die Datenbank nicht öffnen, auch nicht mit dem Passwort "_s
           u"oder dem Wiederherstellungsschlüssel. Legen Sie die Datei '"_s +
           Schluesseldatei::DateiName +
           u"' aus einer Kopie des Sticks wieder in den Programmordner, oder spielen Sie Ihre letzte "_s
           u"Datensicherung zurück: Sie trägt ihren eigenen Schlüssel und öffnet sich mit dem Passwort oder "_s
           u"dem Wiederherstellungsschlüssel, die beim Sichern galten.\n"_s
           u"Auf dem Stick wurde nichts verändert. Pultino wird beendet!"_s;
}

} // namespace

// laden has to come last: it shows and hides widgets that aufbauen creates and uses the window
// title for its messages. The store errors it catches do not leave the constructor; they leave
// m_geladen false, which exec() evaluates.
frmPasswort::frmPasswort(Programm& programm, QWidget* eltern, Schlossaufwand aufwand)
    : QDialog(eltern, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_programm(programm), m_anmeldung(programm, aufwand)
{
    setObjectName(u"frmPasswort"_s);
    setWindowTitle(u"Passworteingabe"_s);
    setModal(true);
    aufbauen();
    SymbolleisteSetzen(this, QString());
    new HilfeTaste(this, m_programm.welt, [this] { return Tag; });
    // Part of the layout from the start, so the dialog keeps its size when it appears.
    TitelZeichnen(this);
    laden();
}

// A constructor cannot return a failure, so a failed load becomes a rejected dialog here. This
// works only through exec(), as show() and open() do not pass this check.
int frmPasswort::exec()
{
    if (!m_geladen)
        return QDialog::Rejected;
    return QDialog::exec();
}

void frmPasswort::aufbauen()
{
    Label2 = new QLabel(this);
    Label2->setObjectName(u"Label2"_s);
    Label2->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Plain text shows characters such as < literally, so a name or address in the finder text is
    // not taken for markup.
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setMargin(TwipsZuPixel(90, this));
    Label2->setFixedWidth(TwipsZuPixel(AnweisungBreiteTwips, this));
    Label2->setMinimumHeight(TwipsZuPixel(AnweisungHoeheTwips, this));

    auto* felder = new QGridLayout;
    const QStringList beschriftungen = {u" Passwort:"_s, u" Wiederholung"_s};
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(beschriftungen.at(i), this);
        Label1[i]->setObjectName(SteuerelementName(u"Label1"_s, i));
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(SteuerelementName(u"Text1"_s, i));
        Text1[i]->setEchoMode(QLineEdit::Password);
        Text1[i]->setMaxLength(PasswortLaenge);
        Label1[i]->setBuddy(Text1[i]);
        felder->addWidget(Label1[i], i, 0);
        felder->addWidget(Text1[i], i, 1);
        connect(Text1[i], &QLineEdit::textChanged, this, &frmPasswort::EingabeGeaendert);
    }
    felder->setColumnStretch(1, 1);

    const QStringList texte = {u"OK"_s, u"Persönliche Identifikation"_s, u"Ändern"_s,
                               u"Passwort &vergessen?"_s};
    // The position in texte, the place in Command1 and the value of Knopf are the same number, so
    // a new button needs all three. The lambda copies i, because the loop variable is gone when
    // the click arrives.
    for (int i = 0; i < int(Command1.size()); ++i) {
        Command1[i] = new QPushButton(texte.at(i), this);
        Command1[i]->setObjectName(SteuerelementName(u"Command1"_s, i));
        Command1[i]->setAutoDefault(false);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    // Enter presses OK from either box. While OK is disabled, as during the wait after failures,
    // Enter does nothing.
    Command1[OK]->setDefault(true);
    Command1[OK]->setMinimumWidth(TwipsZuPixel(1200, this));
    Command1[Identifikation]->hide();
    Command1[Identifikation]->setEnabled(false);
    Command1[Aendern]->setEnabled(false);
    Command1[Vergessen]->hide();

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Command1[Identifikation]);
    knoepfe->addWidget(Command1[Vergessen]);
    knoepfe->addStretch();
    knoepfe->addWidget(Command1[Aendern]);
    knoepfe->addWidget(Command1[OK]);

    auto* spalte = new QVBoxLayout(this);
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    spalte->addWidget(Label2);
    spalte->addLayout(felder);
    spalte->addSpacing(TwipsZuPixel(60, this));
    spalte->addLayout(knoepfe);

    // Each call places the second widget right behind the first, so the chain is built from front
    // to back.
    setTabOrder(Text1[0], Text1[1]);
    setTabOrder(Text1[1], Command1[OK]);
    setTabOrder(Command1[OK], Command1[Aendern]);
    setTabOrder(Command1[Aendern], Command1[Identifikation]);
    setTabOrder(Command1[Identifikation], Command1[Vergessen]);

    // The timer belongs to the dialog and is only prepared here; ZustandZeigen starts it for a
    // locked stick.
    m_warteUhr = new QTimer(this);
    m_warteUhr->setInterval(WarteTakt);
    connect(m_warteUhr, &QTimer::timeout, this, &frmPasswort::WartenZeigen);
}

// Reads the login state once, before the dialog is shown. Both kinds of error are reported here
// and return early, so m_geladen becomes true only when the state is known.
void frmPasswort::laden()
{
    try {
        m_anmeldung.AnmeldeZustand();
    } catch (const SchluesseldateiFehler& fehler) {
        m_programm.fragen.meldung(SchluesseldateiFehlerText(m_programm, fehler.meldung()), windowTitle(),
                                  Rueckfragen::Symbol::Fehler);
        return;
    } catch (const DatenbankFehler& fehler) {
        m_programm.fragen.fehlerMelden(fehler, windowTitle());
        return;
    }
    m_geladen = true;
    ZustandZeigen();
}

// Fits the widgets to the state just read. A set-up shows the repetition box and the
// identification button and disables OK, because the way on leads through the owner's data. The
// locked case comes last, since it must overrule the general setting of OK.
void frmPasswort::ZustandZeigen()
{
    Label2->setText(m_anmeldung.Anweisung());
    const bool einrichten = m_anmeldung.einrichten();
    Label1[1]->setVisible(einrichten);
    Text1[1]->setVisible(einrichten);
    Command1[Aendern]->setVisible(m_anmeldung.zustand() == 0);
    Command1[Identifikation]->setVisible(einrichten);
    Command1[Vergessen]->setVisible(m_anmeldung.wiederherstellbar());
    Command1[OK]->setEnabled(!einrichten);
    if (m_anmeldung.gesperrt()) {
        // The finder text, and for the owner each further try after a growing wait.
        Label2->setMinimumHeight(qRound(TwipsZuPixel(AnweisungHoeheTwips, this) * GesperrtFaktor));
        // The wait counts from the opening of this dialog. If Wartezeit gives 30, OK stays
        // disabled until 30 seconds from now.
        m_freiAb = m_programm.uhr.jetzt().addSecs(Wartezeit(m_anmeldung.fehlversuche()));
        // Shows the countdown at once, because the first timeout comes only after one interval. If
        // there is nothing left to wait for, the first tick stops the timer again.
        WartenZeigen();
        m_warteUhr->start();
    }
}

// The remaining time is worked out anew from the clock at each tick instead of being counted down,
// so late ticks do not lengthen the wait. The label is likewise rebuilt from the instruction,
// otherwise the countdown lines would pile up.
void frmPasswort::WartenZeigen()
{
    const qint64 rest = m_programm.uhr.jetzt().secsTo(m_freiAb);
    Command1[OK]->setEnabled(rest <= 0);
    if (rest <= 0) {
        Label2->setText(m_anmeldung.Anweisung());
        m_warteUhr->stop();
        return;
    }
    Label2->setText(m_anmeldung.Anweisung() + u"\n\nDas nächste Passwort können Sie in "_s +
                    QString::number(rest) + (rest == 1 ? u" Sekunde"_s : u" Sekunden"_s) + u" eingeben."_s);
}

// Runs for both boxes. In a set-up the identification button needs two equal, non-empty entries:
// "abc" and "abd" leave it disabled. Otherwise a non-empty first box enables the change button,
// but only in login mode, where that box holds the old password.
void frmPasswort::EingabeGeaendert()
{
    const QString eingabe = Text1[0]->text();
    const bool leer = eingabe.isEmpty();
    if (m_anmeldung.einrichten())
        Command1[Identifikation]->setEnabled(!leer && eingabe == Text1[1]->text());
    else if (m_anmeldung.zustand() == 0 && m_modus == Modus::Anmelden)
        Command1[Aendern]->setEnabled(!leer);
}

// Store errors from the steps below end here, so they do not escape from a slot into Qt's event
// loop. Handlers are tried from top to bottom, which gives a damaged database its offer of a
// restore before the general handler applies.
void frmPasswort::Command1_Click(int index)
{
    try {
        switch (index) {
        case Aendern:
            PasswortAendern();
            break;
        case Identifikation:
            BesitzerErfassen();
            break;
        case Vergessen:
            PasswortVergessen();
            break;
        default:
            Anmelden();
            break;
        }
    } catch (const BeschaedigteDatenbank& fehler) {
        DatenbankBeschaedigt(fehler);
    } catch (const DatenbankFehler& fehler) {
        // A step may have set the flag before the error came, so it is taken back before the
        // dialog closes.
        m_programm.werte.Angemeldet = false;
        m_programm.fragen.fehlerMelden(fehler, windowTitle());
        reject();
    }
}

// No main window opens on a damaged database; the last backup can be brought back from here.
void frmPasswort::DatenbankBeschaedigt(const BeschaedigteDatenbank& fehler)
{
    m_programm.werte.Angemeldet = false;
    const auto antwort = m_programm.fragen.meldung(
        fehler.meldung() +
            u"\n\nSie können jetzt Ihre letzte Datensicherung zurückspielen; der beschädigte Stand bleibt "_s
            u"dabei als IAS.XLS.alt erhalten. Möchten Sie das?"_s,
        u"Datenbank beschädigt"_s, Rueckfragen::Symbol::Fehler, Rueckfragen::Knoepfe::JaNein,
        fehler.details());
    if (antwort == Rueckfragen::Antwort::Ja)
        DatenRekonstruieren(m_programm);
    // Either answer closes the dialog; a login cannot go on from here.
    reject();
}

// Turns the login boxes into a pair for a new password. m_modus is set first, because clear()
// fires EingabeGeaendert, which must already see the new mode. Nothing sets the mode back to
// Anmelden, so from now on OK leads to NeuesPasswortUebernehmen.
void frmPasswort::NeuePasswortEingabe(Modus modus, const QString& anweisung)
{
    m_modus = modus;
    Command1[Aendern]->hide();
    Command1[OK]->setEnabled(true);
    Text1[0]->clear();
    Text1[1]->clear();
    Label1[1]->show();
    Text1[1]->show();
    Label2->setText(anweisung);
    Text1[0]->setFocus();
}

// The old password opens the change mode; a wrong one ends the program.
void frmPasswort::PasswortAendern()
{
    bool richtig = false;
    {
        // The inner block ends the life of warten together with the check, so it does not extend
        // over the steps that follow.
        const Wartezeiger warten;
        richtig = m_anmeldung.PasswortPruefen(Text1[0]->text());
    }
    // An encrypted stick counts as logged in from here, even if the user then closes the dialog
    // without choosing a new password. An old stick does not, because it still has to be
    // converted.
    m_programm.werte.Angemeldet = richtig && m_anmeldung.art() == StickArt::Verschluesselt;
    if (!richtig) {
        reject();
        return;
    }
    NeuePasswortEingabe(Modus::Aendern, m_anmeldung.AenderungsAnweisung());
}

// Checks the new password before asking for the owner's data; an invalid one leaves the dialog
// open as it is.
void frmPasswort::BesitzerErfassen()
{
    const QString passwort = Text1[0]->text();
    if (!NeuesPasswortGueltig(m_programm.fragen, passwort, Text1[1]->text()))
        return;
    // The callback runs while the form is still open, when the user saves. If the set-up returns
    // false, the form stays and can be saved again; the copied password keeps its value
    // throughout.
    frmLizenzNehmer form(
        [this, passwort](const Besitzer& besitzer) {
            const Wartezeiger warten;
            return StickEinrichten(m_anmeldung, m_programm.fragen, passwort, besitzer);
        },
        this);
    // Closing the form without a completed set-up also closes the login.
    if (form.exec() != QDialog::Accepted) {
        reject();
        return;
    }
    FertigMitSchluessel();
}

// Handles OK in every mode. Outside login mode the boxes hold a new password, so the entry must
// not be checked against the old one.
void frmPasswort::Anmelden()
{
    if (m_modus != Modus::Anmelden) {
        NeuesPasswortUebernehmen();
        return;
    }
    const QString eingabe = Text1[0]->text();
    bool richtig = false;
    {
        const Wartezeiger warten;
        richtig = m_anmeldung.PasswortPruefen(eingabe);
    }
    // One wrong password closes the dialog; there is no second try in the same window.
    if (!richtig) {
        m_programm.werte.Angemeldet = false;
        reject();
        return;
    }
    // The accepted password is passed on, as the conversion encrypts with it if it is long enough.
    if (m_anmeldung.art() == StickArt::Alt) {
        AltenStickUmstellen(eingabe);
        return;
    }
    m_programm.werte.Angemeldet = true;
    accept();
}

// An earlier version's stick is encrypted right after its password was accepted; a password too
// short for the encryption is replaced first.
void frmPasswort::AltenStickUmstellen(const QString& passwort)
{
    // A password that is too short makes a detour: the dialog switches to Umstellen, the next OK
    // reaches NeuesPasswortUebernehmen, and that calls this method again with the new entry.
    if (!Anmeldung::PasswortGenuegt(passwort)) {
        NeuePasswortEingabe(
            Modus::Umstellen,
            u"Pultino verschlüsselt Ihre Daten ab jetzt. Ihr bisheriges Passwort ist dafür zu "_s
            u"kurz: Bitte geben Sie ein neues Passwort mit mindestens "_s +
                QString::number(PasswortMindestLaenge) + u" Zeichen zweimal ein."_s);
        return;
    }
    bool umgestellt = false;
    {
        const Wartezeiger warten;
        umgestellt = StickUmstellen(m_anmeldung, m_programm.fragen, passwort);
    }
    if (!umgestellt) {
        reject();
        return;
    }
    FertigMitSchluessel();
}

void frmPasswort::NeuesPasswortUebernehmen()
{
    const QString neu = Text1[0]->text();
    if (!NeuesPasswortGueltig(m_programm.fragen, neu, Text1[1]->text()))
        return;
    // The kind of stick decides here, not m_modus. An old stick whose owner pressed the change
    // button is therefore converted with the new password, just like one whose password was too
    // short.
    if (m_anmeldung.art() == StickArt::Alt) {
        AltenStickUmstellen(neu);
        return;
    }
    {
        const Wartezeiger warten;
        m_anmeldung.PasswortAendern(neu);
    }
    m_programm.werte.Angemeldet = true;
    accept();
}

void frmPasswort::PasswortVergessen()
{
    // An error of the store ends the dialog; it is dealt with here, after the dialog closed.
    std::optional<BeschaedigteDatenbank> beschaedigt;
    std::optional<DatenbankFehler> fehlgeschlagen;
    // The callback keeps a store error in one of the two optionals instead of letting it pass
    // through the event loop of the inner dialog. An invalid new password returns false before the
    // store is touched.
    frmPasswortVergessen dialog(
        [&](const QString& schluessel, const QString& passwort, const QString& wiederholung) {
            if (!NeuesPasswortGueltig(m_programm.fragen, passwort, wiederholung))
                return false;
            const Wartezeiger warten;
            try {
                return MitWiederherstellungOeffnen(m_anmeldung, m_programm.fragen, schluessel, passwort);
            } catch (const BeschaedigteDatenbank& fehler) {
                beschaedigt = fehler;
            } catch (const DatenbankFehler& fehler) {
                fehlgeschlagen = fehler;
            }
            // True means only that the inner dialog is finished. Whether opening failed is told by
            // the optionals, which are therefore examined before accept().
            return true;
        },
        this);
    // Cancelling returns to the login, which stays open for another entry.
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (beschaedigt)
        DatenbankBeschaedigt(*beschaedigt);
    else if (fehlgeschlagen)
        throw *fehlgeschlagen;
    else
        accept();
}

void frmPasswort::FertigMitSchluessel()
{
    // Only a set-up and a conversion lead here, so a state other than NeuerStick means a
    // conversion. Only then can there be earlier backups that the notice about unencrypted copies
    // has to mention.
    const bool umgestellt = m_anmeldung.zustand() != Anmeldestatus::NeuerStick;
    frmWiederherstellungsschluessel schluessel(m_programm, m_anmeldung.neuerWiederherstellungsSchluessel(),
                                               this);
    schluessel.exec();
    if (umgestellt)
        m_programm.fragen.meldung(
            u"Ihre Daten sind jetzt verschlüsselt. Datensicherungen, die Sie vorher angelegt haben, sind es "_s
            u"nicht: Legen Sie eine neue Datensicherung an und löschen Sie danach die alten."_s,
            u"Verschlüsselung"_s, Rueckfragen::Symbol::Information);
    // This warning does not depend on the one before, so a conversion can show both.
    if (!m_anmeldung.alteKopieVerschluesselt())
        m_programm.fragen.meldung(
            u"Die alte Kopie 'IAS.XLS.alt' auf dem Stick konnte nicht verschlüsselt werden "_s
            u"und ist weiter unverschlüsselt. Löschen Sie sie, wenn Sie sie nicht mehr "_s
            u"brauchen."_s,
            u"Verschlüsselung"_s, Rueckfragen::Symbol::Warnung);
    accept();
}

// Claims the stick before anything is read from it; a failure there or while opening a plain
// database returns before a dialog appears.
bool Anmelden(Programm& programm)
{
    // Cleared first, so that each early return leaves the program logged out.
    programm.werte.Angemeldet = false;
    if (!StickBelegenOderBeenden(programm))
        return false;
    // A plain database is read by the dialog itself; an encrypted one opens with its key.
    if (DateiartVon(programm.pfad(Datenbank::DateiName)) != Dateiart::Verschluesselt &&
        !DatenbankOeffnenOderBeenden(programm))
        return false;
    frmPasswort dialog(programm);
    dialog.exec();
    // The flag alone is not enough: a restore offered by the dialog may have ended the program,
    // and the caller also needs an open database.
    return programm.werte.Angemeldet && !programm.beendet() && programm.db.istOffen();
}
