#pragma once

#include "drawing/seite.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>

class DruckModus;
class Programm;
class QComboBox;
class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QScrollBar;
class QToolButton;
struct KarteikartenDaten;

class SeitenBild;
class SeitenBereich;

// "Druck-Ausgabe WYSIWYG": the preview of one report, printed from here as it is shown.
// Not modal; several may be open at once; deleted when closed.
class frmDruck : public QWidget
{
    Q_OBJECT
public:
    frmDruck(Programm& programm, const QString& funktion, std::unique_ptr<DruckModus> modus,
             QWidget* eltern = nullptr);
    ~frmDruck() override;

    Programm& programm() { return m_programm; }
    const QString& funktion() const { return m_funktion; }
    DruckModus& modus() { return *m_modus; }
    const Seite& seite() const { return m_seite; }
    double Massstab() const { return m_seite.Massstab; }
    double Grundschrift() const { return m_grundschrift; }
    // The printed paper's page at scale 1; the modes split their pages on it at every zoom.
    Seite DruckSeite() const;
    // The page font of the last redraw.
    double Seitenschrift() const { return m_seitenSchrift; }
    bool SeitenschriftFett() const { return m_seitenFett; }

    // The page picture: modes place their click areas on it.
    QWidget* seitenBild();
    QRect TwipsAufSeite(const QRectF& twips) const;
    // Places a control of the mode at a design position in twips.
    void platzieren(QWidget* control, int links, int oben, int breite, int hoehe);
    // Moves the page area right to make room for a column of controls at its left.
    void seitenBereichEinruecken(int twips);
    // btnJM(0..3) navigate; btnJM(4) carries a text (the page indicator of paged reports).
    QPushButton* btnJM(int i) const { return m_btnJM.at(i); }
    QPushButton* btnNamen(int i) const { return m_btnNamen.at(i); }

    // Adds a tool button to the row at the top right, left of the ones already there.
    QToolButton* werkzeugKnopf(const QString& bild, const QString& tipp);

    void NeuZeichnen();
    void Drucken();
    void AlsPdfSpeichern();

    // Design size of the window in twips.
    static constexpr int DesignBreite = 11385;
    static constexpr int DesignHoehe = 7905;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void aufbauen();
    void knoepfeAufbauen();
    void ErstesZeigen();
    void ZoomFuellen();
    void ZoomPruefen();
    void AusrichtungGewaehlt(int index);
    double ZoomMassstab() const;
    void SchattenUndLage();
    void Rollen();
    void anordnen();
    bool SeitenAusgeben(QPagedPaintDevice& geraet, double dpi);
    void DatenFehler(const QString& text);

    Programm& m_programm;
    QString m_funktion;
    std::unique_ptr<DruckModus> m_modus;
    Seite m_seite;
    double m_grundschrift = 12.0;
    double m_seitenSchrift = 0.0;
    bool m_seitenFett = false;
    bool m_gezeigt = false;
    bool m_ausrichtungBereit = false;
    bool m_zoomPruefung = false;
    QString m_zoomVorher;

    // Design positions in twips, taken when the mode is set up.
    QRect m_bereichDesign;
    int m_knopfLinks = 0;

    QComboBox* cmbSize = nullptr;
    QComboBox* cmbOrientation = nullptr;
    QLabel* lblFormat = nullptr;
    SeitenBereich* picContainer = nullptr;
    SeitenBild* picDruck = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QList<QToolButton*> btnButton;
    std::array<QPushButton*, 5> m_btnJM{};
    std::array<QPushButton*, 4> m_btnNamen{};
};

// Opens a preview of the named report ("Klassenbuch" for AktuelleKlassenID); nullptr when
// the report is not offered.
frmDruck* DruckZeigen(Programm& programm, const QString& funktion, QWidget* eltern = nullptr);
// Opens the index card of the student shown in the student pane.
frmDruck* KarteikarteZeigen(Programm& programm, const KarteikartenDaten& daten, QWidget* eltern = nullptr);
