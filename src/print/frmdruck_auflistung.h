/*
 * Turns one student's stored absences and the editable section texts into the lines of a paged
 * listing. einrichten must run before datenLaden: it asks for the period, builds the frame and
 * loads the reasons needed for reading the entries. Entries, texts and period meet in
 * m_auflistung, which both drawing and page count use. Hiding the frame, refreshing and closing
 * the window first settle unsaved edits.
 */
#pragma once

#include "domain/fehlzeit.h"
#include "drawing/fehlzeitenauflistung.h"
#include "print/seitenmodus_gui.h"

#include <QList>
#include <QObject>
#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The preview mode "Fehlzeitenauflistung" of the student AuflistungSchuelerID, with the
// settings frame for the section texts.
class FehlzeitenauflistungVorschau : public QObject, public SeitenModus
{
public:
    explicit FehlzeitenauflistungVorschau(Programm& programm);

    double Schriftgroesse() const override { return 12; }
    void einrichten(frmDruck& fenster) override;
    void datenLaden() override;
    void SeiteZeichnen(Zeichenflaeche& flaeche, Seite& seite) override;
    int SeitenAnzahl() const override;
    void vorDemDruck() override;

    const Auflistung& auflistung() const { return m_auflistung; }
    const QList<AbschnittsText>& texte() const { return m_texte; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void rahmenAufbauen(frmDruck& fenster);
    QWidget* textFelderAufbauen();
    QWidget* platzhalterAufbauen();
    void spaltenBreitenSetzen();
    void listeFuellen();
    void zeileGewaehlt(QTreeWidgetItem* zeile);
    void textGeaendert(int k, const QString& text);
    void rahmenUmschalten();
    void AnzeigeAktualisieren();
    // Asks about unsaved texts; false when the user cancels.
    bool aenderungenKlaeren();
    bool Speichern();
    void texteLesen();
    void eintraegeLesen();
    void zeilenBilden();
    void fehlerZeigen(const QString& text, const QString& titel);

    Programm& m_programm;
    QList<FehlGrund> m_gruende;
    QList<AbschnittsText> m_texte;
    QList<AuflistungsEintrag> m_eintraege;
    Auflistung m_auflistung;
    QString m_breitenGeladen;
    // Set by typing in the text fields; resizing a column does not set it.
    bool m_geaendert = false;

    // These widgets belong to the window through their Qt parents and are not deleted here; they
    // are null until einrichten.
    QWidget* m_seitenBereich = nullptr;
    QGroupBox* Frame1 = nullptr;
    QTreeWidget* LV = nullptr;
    QLabel* Label3 = nullptr;
    std::array<QLineEdit*, 3> Text1{};
    QListWidget* List1 = nullptr;
};

std::unique_ptr<DruckModus> FehlzeitenauflistungModus(Programm& programm);
