#pragma once

#include "domain/kalendertage.h"
#include "drawing/jahresraster.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QWidget>

class Rueckfragen;

// A transparent area over one day's cell; a press on it means that day. Presses it does
// not take reach the picture below.
class TagesFlaeche : public QLabel
{
    Q_OBJECT
public:
    TagesFlaeche(int index, QWidget* eltern);

signals:
    void gedrueckt(int index, Qt::MouseButton knopf, Qt::KeyboardModifiers tasten, QMouseEvent* ereignis);

protected:
    void mousePressEvent(QMouseEvent* ereignis) override;

private:
    int m_index;
};

// The picture PIC of the calendar windows: the year grid drawn in twips, with the areas
// lblTag(0 ... 365) over the drawn days.
class JahresBild : public QWidget
{
    Q_OBJECT
public:
    // 11025 x 7935 twips on screen.
    static constexpr double BreiteTwips = 11025;
    static constexpr double HoeheTwips = 7935;

    explicit JahresBild(QWidget* eltern = nullptr);

    // Draws the twelve months from start on the background colour; the days get their
    // fills and tool tips from faerben.
    void zeichnen(const QDate& start, const KalenderFarben& farben, const JahresRaster::Wertung& wertung,
                  const JahresRaster::TagFaerben& faerben);

    RasterMasse masse() const;
    const QDate& start() const { return m_start; }
    const QList<RasterTag>& tage() const { return m_tage; }
    const QImage& bild() const { return m_bild; }

    QSize sizeHint() const override;

signals:
    // A press on a day's area (flaecheGedrueckt) or on the picture at a day (bildGedrueckt).
    // The handler accepts the event when it used the press.
    void flaecheGedrueckt(const QDate& tag, Qt::MouseButton knopf, Qt::KeyboardModifiers tasten,
                          QMouseEvent* ereignis);
    void bildGedrueckt(const QDate& tag, Qt::MouseButton knopf, const QPoint& ort);

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;

private:
    double twipsProPixel() const;
    void flaechenSetzen();

    QDate m_start;
    QImage m_bild;
    QList<RasterTag> m_tage;
    QList<TagesFlaeche*> m_flaechen;
};

// Prints the grid as drawn on the picture on the program's printer after the printer
// dialog (following the system's default printer, preset with the current orientation).
// A cancelled dialog prints nothing and says nothing.
void RasterDrucken(Rueckfragen& fragen, const JahresBild& bild, const KalenderFarben& farben,
                   const JahresRaster::Wertung& wertung, const JahresRaster::TagFaerben& faerben);

class Programm;
class QAbstractButton;
class QHBoxLayout;
class QToolButton;

// What both calendar windows share: the picture with the twelve months from KalenderStart,
// the navigation buttons btnJM(0 ... 3), the colours, printing and the redraw. The windows
// differ in the day entries they load, the fills of the days and what a press does.
class JahresFenster : public QDialog
{
    Q_OBJECT
public:
    JahresFenster(Programm& programm, QWidget* eltern);

    // The window's only redraw; the colour dialog calls it too.
    void FarbenAktualisieren();

    KalenderFarben& farben() { return m_farben; }
    const QDate& KalenderStart() const { return m_start; }
    const QList<TagesEintrag>& TagesEintraege() const { return m_eintraege; }
    JahresBild* bild() const { return PIC; }

protected:
    // Loads the day entries of the shown months.
    virtual QList<TagesEintrag> EintraegeLaden() = 0;
    // Fills a day's cell and gives its tool tip.
    virtual QString TagFaerben(Zeichenflaeche& flaeche, const QDate& tag, const QRectF& zelle) = 0;
    // After every redraw: the buttons that follow the shown data.
    virtual void nachDemZeichnen() {}

    // A tool button btnX with its tool tip; its picture comes from SymbolleisteSetzen.
    QToolButton* werkzeug(const QString& name, const QString& text, const QString& tipp);
    // The navigation buttons, in order, for the window's tool row.
    void navigationAnfuegen(QHBoxLayout* zeile);
    void setzeStart(const QDate& start);
    void drucken();
    // The entries on a day, in loading order.
    QList<TagesEintrag> eintraegeAm(const QDate& tag) const { return m_proTag.value(tag); }
    // Fills for the entries on the day (one class or all classes) and the tool tip they give.
    QString eintraegeFaerben(Zeichenflaeche& flaeche, const QDate& tag, const QRectF& zelle);
    // The decoded name of an event, read once per redraw.
    QString eventName(int id);
    bool markiert(const QDate& tag) const;
    void datenbankFehler(const QString& text);

    Programm& m_programm;

private:
    void springen(int knopf);
    double wertung(const QDate& tag);

    QDate m_start;
    KalenderFarben m_farben;
    QList<TagesEintrag> m_eintraege;
    QHash<QDate, QList<TagesEintrag>> m_proTag;
    QHash<int, QString> m_namen;
    JahresBild* PIC = nullptr;
};
