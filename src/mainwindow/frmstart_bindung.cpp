/*
 * Moves one record between the database and the window's bound controls, in both directions. A
 * control's Tag property names its column, and the widget's type decides how the value is
 * converted. AktuelleTabelle and AktuellerSatz say which record is meant; a value containing "Neu"
 * in AktuellerSatz stands for one not yet stored. DatensatzAnzeigen fills the controls,
 * EingabeGeaendert then decides whether saving is offered, and SpeichernKlick writes everything in
 * one transaction. Deleting first asks LoeschRegelPruefen whether students still refer to the
 * record.
 */
#include "basis/helfer.h"
#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "dialogs/combofuellen_gui.h"
#include "dialogs/frmbetrieb.h"
#include "domain/betrieb.h"
#include "domain/kalendertage.h"
#include "domain/klasse.h"
#include "domain/klassenmitgliedschaft.h"
#include "domain/programm.h"
#include "mainwindow/frmstart.h"
#include "store/datensatz.h"
#include "store/protokoll.h"
#include "store/sql.h"
#include "store/tabellen.h"
#include "store/tabellenabfragen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace {

// Takes everything after the first dot of the Tag, so "a.b" gives "b" and "a.b.c" gives "b.c". A
// Tag without a dot gives an empty name.
QString FeldName(const QWidget* steuerelement)
{
    return steuerelement->property("Tag").toString().section(u'.', 1).trimmed();
}

bool IstGeburtsdatum(const QString& feld)
{
    return feld.compare(QStringLiteral("Geburtsdatum"), Qt::CaseInsensitive) == 0;
}

// Tries the formats in turn and returns the first valid date, so 4.7.2008 is read as 4 July 2008.
// Text that fits neither gives an invalid QDate, which callers must test for.
QDate DatumAusEingabe(const QString& text)
{
    for (const QString& format : {QStringLiteral("d.M.yyyy"), QStringLiteral("dd.MM.yyyy")}) {
        const QDate datum = QDate::fromString(text.trimmed(), format);
        if (datum.isValid())
            return datum;
    }
    return {};
}

// The stem of a combo's table: 0 classes, 1 companies, 2 professions.
const QString& KomboTabelle(int index)
{
    // The array is static because the function returns a reference into it. An index outside 0 to
    // 2 makes at() throw.
    static const std::array<QString, 3> tabellen = {Tabelle::Klasse, Tabelle::Betrieb, Tabelle::Beruf};
    return tabellen.at(index);
}

} // namespace

void frmStart::DatensatzAnzeigen()
{
    // While this is set, EingabeGeaendert returns at once, so filling the controls does not count
    // as user input.
    m_laedt = true;
    for (int i = 0; i < int(txtDaten.size()); ++i) {
        // A new student keeps postcode and town of the one shown before.
        if (txtDaten[i] && i != TextFeld::SchuelerPLZ && i != TextFeld::SchuelerOrt)
            txtDaten[i]->clear();
    }
    // Index -1 leaves a combo without a selection, so nothing of the previous record stays chosen
    // if the new one cannot be read.
    for (QComboBox* kombo : cmbDaten)
        kombo->setCurrentIndex(-1);
    FeldGrenzenSetzen();
    if (AktuellerSatz.contains(QStringLiteral("Neu"))) {
        btnDelete->hide();
        if (AktuelleTabelle == Tabelle::Schueler) {
            for (int i = 0; i < 3; ++i)
                KomboLaden(i, 0);
            // Has to follow the loading of the combos, because the class name is read from the
            // text the class combo shows by then.
            KlassenZeitraumUebernehmen(cmbDaten[KomboFeld::Klasse]->currentText());
            BildAnzeigen({});
        } else {
            DTPicker1[DatumFeld::KlasseErsterSchultag]->setDate(m_programm.uhr.heute());
            DTPicker1[DatumFeld::KlasseLetzterSchultag]->setDate(m_programm.uhr.heute());
        }
        if (AktuelleTabelle == Tabelle::Klasse) {
            VerwaisteUniversalPlaeneLoeschen(m_programm.db);
            WochenRahmenZeigen();
        }
    } else {
        btnDelete->show();
        // LoeschenKlick disables the button and leaves it so, even after a refusal; showing a
        // stored record makes it usable again.
        btnDelete->setEnabled(true);
        FelderLaden();
        if (AktuelleTabelle == Tabelle::Klasse)
            KlasseLaden();
    }
    m_laedt = false;
    // Cleared last, so a record that has just been shown starts out as unchanged.
    DatenVeraendert = false;
    WerkzeugleisteAnordnen();
}

void frmStart::FelderLaden()
{
    Datensatz satz =
        m_programm.db.oeffnen(SqlID(AktuelleTabelle) + QStringLiteral("?"), {FuehrendeZahl(AktuellerSatz)});
    Tag = AktuelleTabelle;
    // If the record is gone, the controls stay as DatensatzAnzeigen emptied them.
    if (satz.eof())
        return;
    for (QWidget* steuerelement : GebundeneSteuerelemente(AktuelleTabelle)) {
        const QString feld = FeldName(steuerelement);
        const QVariant wert = satz.wert(feld);
        if (auto* text = qobject_cast<QLineEdit*>(steuerelement)) {
            if (!IstGeburtsdatum(feld)) {
                text->setText(m_programm.db.FeldLesen(satz, feld));
            } else {
                // A missing date and the placeholder DatumNull() both appear as an empty field
                // instead of as a date.
                const QDate datum = wert.toDateTime().date();
                text->setText(datum.isValid() && datum != DatumNull()
                                  ? datum.toString(QStringLiteral("dd.MM.yyyy"))
                                  : QString());
            }
        } else if (auto* kombo = qobject_cast<QComboBox*>(steuerelement)) {
            // The column holds the id of a row in the combo's table; the combo's Index property
            // tells which table that is.
            KomboLaden(kombo->property("Index").toInt(), wert.toInt());
        } else if (qobject_cast<QLabel*>(steuerelement)) {
            BildAnzeigen(wert.toString());
        } else if (auto* datum = qobject_cast<QDateEdit*>(steuerelement)) {
            // A date edit needs some date, so a null column shows today. FelderSpeichern writes
            // whatever the edit shows, so the next save stores that day.
            datum->setDate(wert.isNull() ? m_programm.uhr.heute() : wert.toDateTime().date());
        }
    }
    DatenVeraendert = false;
}

// Counterpart of FelderLaden: it walks the same controls and sets their columns in satz, which the
// caller has opened and prepared. Nothing is written until the update at the end.
void frmStart::FelderSpeichern(Datensatz& satz)
{
    for (QWidget* steuerelement : GebundeneSteuerelemente(AktuelleTabelle)) {
        const QString feld = FeldName(steuerelement);
        if (auto* text = qobject_cast<QLineEdit*>(steuerelement)) {
            if (IstGeburtsdatum(feld)) {
                const QDate datum = DatumAusEingabe(text->text());
                // Input that is empty or no date leaves the column in satz untouched; it does not
                // overwrite it with a null.
                if (datum.isValid())
                    satz.setzeWert(feld, datum);
            } else if (satz.feldInfo(feld).kodiert()) {
                // Encoded columns take the text through FeldKodieren as typed, without the "-"
                // that stands for blank text in plain columns.
                satz.setzeWert(feld, m_programm.db.FeldKodieren(text->text()));
            } else {
                // Blank or whitespace-only text is stored as "-". Other text is stored as typed,
                // including spaces at its ends.
                satz.setzeWert(feld, text->text().trimmed().isEmpty() ? QStringLiteral("-") : text->text());
            }
        } else if (auto* kombo = qobject_cast<QComboBox*>(steuerelement)) {
            // KomboID may insert a new company here, so this has to run inside the caller's
            // transaction if a failed save is to take that row back as well.
            satz.setzeWert(feld, KomboID(kombo->property("Index").toInt()));
        } else if (qobject_cast<QLabel*>(steuerelement)) {
            // The label holds only the pixels; BildAnzeigen keeps the file name in this text
            // field.
            satz.setzeWert(feld, txtDaten[TextFeld::SchuelerBild]->text());
        } else if (auto* datum = qobject_cast<QDateEdit*>(steuerelement)) {
            satz.setzeWert(feld, datum->date());
        }
    }
    satz.update();
}

void frmStart::KomboLaden(int index, int id)
{
    ComboFuellen(m_programm.db, KomboTabelle(index), cmbDaten[index], id);
}

int frmStart::KomboID(int index)
{
    const QString& tabelle = KomboTabelle(index);
    // Works from the text and not from the selected entry, because a name may have been typed.
    // Blank text is looked up as "-", the same mark FelderSpeichern stores for blank fields.
    QString name = cmbDaten[index]->currentText().trimmed();
    if (name.isEmpty())
        name = QStringLiteral("-");
    // An id of 0 means that no row has this name. For classes and professions that 0 is also the
    // result; for companies a row is created.
    if (const int id = DatensatzIDZumNamen(m_programm.db, tabelle, name))
        return id;
    // A company typed into the combo is created with its name.
    return index == 1 ? BetriebMitNamenAnlegen(m_programm, name) : 0;
}

void frmStart::KlassenZeitraumUebernehmen(const QString& klassenName)
{
    const std::optional<Zeitraum> zeitraum = KlassenZeitraum(m_programm.db, klassenName);
    if (!zeitraum)
        return;
    // Each end is taken over separately: a class with a start but no valid end changes only the
    // first date. An unknown class changes neither.
    if (zeitraum->von.isValid())
        DTPicker1[DatumFeld::SchuelerVon]->setDate(zeitraum->von);
    if (zeitraum->bis.isValid())
        DTPicker1[DatumFeld::SchuelerBis]->setDate(zeitraum->bis);
}

// Tells whether the fields the current table requires are filled. An empty or unlisted table gives
// false. The plain numbers are positions in txtDaten.
bool frmStart::SpeichernMoeglich()
{
    auto gefuellt = [this](int i) { return !txtDaten[i]->text().trimmed().isEmpty(); };
    const QString& t = AktuelleTabelle;
    if (t == Tabelle::Klasse)
        return gefuellt(0);
    if (t == Tabelle::Schueler) {
        const QString mw = txtDaten[TextFeld::SchuelerMW]->text().trimmed().toLower();
        // Class and profession must be picked from the list, since KomboID cannot create them. For
        // the company any text will do, because an unknown name becomes a new company. Upper case
        // "W" and "M" pass too, as the text was lowered before.
        return gefuellt(3) && gefuellt(4) && (mw == QStringLiteral("w") || mw == QStringLiteral("m")) &&
               cmbDaten[KomboFeld::Klasse]->currentIndex() >= 0 &&
               cmbDaten[KomboFeld::Beruf]->currentIndex() >= 0 &&
               !cmbDaten[KomboFeld::Betrieb]->currentText().trimmed().isEmpty();
    }
    if (t == Tabelle::Betrieb)
        return gefuellt(7);
    if (t == Tabelle::Beruf)
        return gefuellt(1);
    if (t == Tabelle::Fach)
        return gefuellt(2) && gefuellt(31);
    if (t == Tabelle::Lehrer)
        return gefuellt(32);
    return false;
}

bool frmStart::EingabenPruefen()
{
    if (AktuelleTabelle == Tabelle::Klasse)
        return KlassenPruefen();
    // The end must lie at least one day after the start: 1 August to 1 August is refused, 1 August
    // to 2 August passes.
    if (AktuelleTabelle == Tabelle::Schueler &&
        DTPicker1[DatumFeld::SchuelerVon]->date() >= DTPicker1[DatumFeld::SchuelerBis]->date()) {
        m_programm.fragen.meldung(QStringLiteral("Von Bis Datum nur ein Tag bzw. unplausibel!"),
                                  QStringLiteral("Speichern"), Rueckfragen::Symbol::Information);
        return false;
    }
    return true;
}

void frmStart::EingabeGeaendert()
{
    if (m_laedt || AktuelleTabelle.isEmpty())
        return;
    // The flag follows whether the input could be saved; it does not compare the input with the
    // stored record.
    DatenVeraendert = SpeichernMoeglich();
    btnSave->setEnabled(DatenVeraendert);
}

void frmStart::SpeichernKlick()
{
    btnSave->setEnabled(false);
    // A refused check leaves the input in place, and Save stays disabled until the next change
    // calls EingabeGeaendert.
    if (!EingabenPruefen())
        return;
    const bool neu = AktuellerSatz.contains(QStringLiteral("Neu"));
    bool gespeichert = false;
    try {
        // Covers the record, a company created on the way and the class membership. An exception
        // leaves the block before commit, so the transaction object is already gone when the error
        // message opens.
        Datenbank::Transaktion transaktion(m_programm.db);
        Datensatz satz = m_programm.db.oeffnen(SqlID(AktuelleTabelle) + QStringLiteral("?"),
                                               {neu ? 0 : FuehrendeZahl(AktuellerSatz)});
        // Another user or window may have deleted the record since it was shown. The exception
        // ends in the handler below, so the user sees the general error message.
        if (!neu && satz.eof())
            throw DatenbankFehler(QStringLiteral("Der Datensatz ist nicht mehr vorhanden."));
        // Supplies the id for the membership link; a new student has no usable number in
        // AktuellerSatz.
        const int id = DatensatzVorbereiten(m_programm.db, m_programm.log, satz);
        if (AktuelleTabelle == Tabelle::Klasse)
            PeriodeZusammensetzen();
        FelderSpeichern(satz);
        if (AktuelleTabelle == Tabelle::Schueler)
            SchuelerMitgliedschaftSichern(id);
        transaktion.commit();
        gespeichert = true;
    } catch (const DatenbankFehler&) {
        m_programm.fragen.meldung(QStringLiteral("Fehler bei der Datenspeicherung"),
                                  QStringLiteral("Speichern"), Rueckfragen::Symbol::Fehler);
    }
    if (gespeichert)
        m_programm.fragen.meldung(QStringLiteral("Daten wurden erfolgreich gespeichert"),
                                  QStringLiteral("Speichern"), Rueckfragen::Symbol::Information);
    DatenVeraendert = false;
    // A new record needs an entry in the tree, so the tree is rebuilt and the text fields are
    // emptied. Saving an existing record leaves both alone.
    if (gespeichert && neu) {
        for (QLineEdit* feld : txtDaten) {
            if (feld)
                feld->clear();
        }
        BaumAufbauen();
    }
}

// The tree and the class lists read class membership from the link table, so a student's
// class is linked there too.
void frmStart::SchuelerMitgliedschaftSichern(int schuelerID)
{
    // A class name that cannot be found gives 0, and then no link is written.
    const int klasse = KomboID(0);
    if (klasse != 0)
        Klassenmitgliedschaft::sichern(m_programm.db, klasse, schuelerID);
}

bool frmStart::LoeschRegelPruefen(const QString& tabelle)
{
    // Has no value yet; the branch for all other tables returns before it could be read.
    SchuelerUmfang::Art art;
    QString meldung;
    if (tabelle == Tabelle::Klasse) {
        art = SchuelerUmfang::Art::Klasse;
        meldung =
            QStringLiteral("Die Klasse kann nicht gelöscht werden, da sich noch Schüler in dieser Klasse "
                           "befinden. Löschen Sie bitte zuerst diese Schüler.");
    } else if (tabelle == Tabelle::Beruf) {
        art = SchuelerUmfang::Art::Beruf;
        meldung =
            QStringLiteral("Da es noch Schüler mit dieser Berufsbezeichung gibt, kann diese nicht gelöscht "
                           "werden. Bitte zuerst die betreffenden Schüler löschen...");
    } else if (tabelle == Tabelle::Betrieb) {
        art = SchuelerUmfang::Art::Betrieb;
        meldung = QStringLiteral(
            "Für diesen Betrieb sind noch Schüler vorhanden. Bitte löschen Sie diese zuerst...");
    } else {
        return true;
    }
    // Counts on AktuellerSatz naming the record to be deleted, so callers must set it first, as
    // MarkierteLoeschen does for each row.
    if (!SchuelerVorhanden(m_programm.db, {art, int(FuehrendeZahl(AktuellerSatz))}))
        return true;
    m_programm.fragen.meldung(meldung, QStringLiteral("Löschen nicht möglich"),
                              Rueckfragen::Symbol::Information);
    return false;
}

void frmStart::LoeschenKlick()
{
    // With a list shown the list's selected rows are deleted.
    if (AktuelleTabelle.isEmpty()) {
        MarkierteLoeschen();
        return;
    }
    btnDelete->setEnabled(false);
    // After a refusal the record still exists, so the tree and the change flag stay as they are.
    if (!DatensatzLoeschen(AktuelleTabelle))
        return;
    DatenVeraendert = false;
    BaumAufbauen();
}

// Deletes record AktuellerSatz of the table, logged, when the delete rule allows it; false
// when the rule refused (it has shown its message). A class takes its memberships with it.
bool frmStart::DatensatzLoeschen(const QString& tabelle)
{
    if (!LoeschRegelPruefen(tabelle))
        return false;
    const long long id = FuehrendeZahl(AktuellerSatz);
    // MarkierteLoeschen calls this with its own transaction open, so this one is then nested in
    // it.
    Datenbank::Transaktion transaktion(m_programm.db);
    Datensatz satz = m_programm.db.oeffnen(SqlID(tabelle) + QStringLiteral("?"), {id});
    // A record that is already gone is not logged, but the result is still true, so its row
    // disappears from the list as well.
    if (!satz.eof()) {
        // Must come before remove(), while satz still stands on the row whose content is to be
        // logged.
        m_programm.log.LogLoeschen(int(id), tabelle, satz);
        satz.remove();
        if (tabelle == Tabelle::Klasse)
            Klassenmitgliedschaft::alleEntfernen(m_programm.db, int(id));
    }
    transaktion.commit();
    return true;
}

void frmStart::BetriebNeuKlick()
{
    // BetriebsName carries the name both ways: the dialog starts from the combo's text, and
    // whatever stands there afterwards goes back into the combo.
    m_programm.werte.BetriebsName = cmbDaten[KomboFeld::Betrieb]->currentText();
    sicher([this] { BetriebBearbeiten(m_programm, this); });
    cmbDaten[KomboFeld::Betrieb]->setEditText(m_programm.werte.BetriebsName);
    DatenVeraendert = true;
}

// The picture is a bare file name inside Bilder/; nothing else reaches the file system.
void frmStart::BildAnzeigen(const QString& dateiName)
{
    const QString name = DateiNameAusPfad(dateiName).trimmed();
    // Set even if no picture can be loaded, so saving keeps the stored name when the file is
    // missing.
    txtDaten[TextFeld::SchuelerBild]->setText(name);
    QPixmap bild;
    if (!name.isEmpty() && name != QStringLiteral("..") && name != QStringLiteral(".") &&
        !name.contains(u'/'))
        bild.load(QDir(m_programm.Programmordner()).filePath(QStringLiteral("Bilder/") + name));
    Image1[0]->setPixmap(bild);
    // An empty name, a refused name and an unreadable file all end here with a null pixmap, and
    // the picture label is hidden.
    if (bild.isNull()) {
        Image1[1]->clear();
        Image1[1]->hide();
        return;
    }
    const double w0 = bild.width();
    const double h0 = bild.height();
    // The larger ratio wins, so the whole picture fits the frame and keeps its proportions. For
    // 800 by 400 in a frame of 200 by 200, s is max(2, 4) = 4, giving 200 by 100 with 50 pixels
    // free above and below. Smaller pictures are enlarged, as s then falls below 1.
    const double s = std::max(h0 / m_bildRahmen.height(), w0 / m_bildRahmen.width());
    const int breite = int(w0 / s);
    const int hoehe = int(h0 / s);
    Image1[1]->setGeometry(m_bildRahmen.left() + (m_bildRahmen.width() - breite) / 2,
                           m_bildRahmen.top() + (m_bildRahmen.height() - hoehe) / 2, breite, hoehe);
    Image1[1]->setPixmap(bild);
    Image1[1]->show();
}

// A picture chosen outside Bilder/ is copied there under a name no other picture uses.
void frmStart::BildLaden()
{
    const QDir bilder(QDir(m_programm.Programmordner()).filePath(QStringLiteral("Bilder")));
    const QString gewaehlt = m_programm.fragen.dateiOeffnen(
        QStringLiteral("Bild zuordnen"),
        QStringLiteral("Unterstützte Bilddateien (*.JPG *.BMP *.GIF *.jpg *.bmp *.gif)"), bilder.path());
    if (gewaehlt.isEmpty())
        return;
    const QFileInfo quelle(gewaehlt);
    QString name = quelle.fileName();
    // Equal canonical paths mean the chosen file already lies in Bilder/ and needs no copy. If no
    // file of that name exists there, its canonical path is empty and the copy is made.
    if (QFileInfo(bilder.filePath(name)).canonicalFilePath() != quelle.canonicalFilePath()) {
        // Numbering starts at 2: if foto.jpg is taken, foto_2.jpg is tried, then foto_3.jpg.
        for (int nummer = 2; bilder.exists(name); ++nummer)
            name = quelle.completeBaseName() + u'_' + QString::number(nummer) + u'.' + quelle.suffix();
        // Creates Bilder/ itself if it is missing, because QFile::copy does not create folders.
        bilder.mkpath(QStringLiteral("."));
        if (!QFile::copy(gewaehlt, bilder.filePath(name)))
            return;
    }
    BildAnzeigen(name);
}
