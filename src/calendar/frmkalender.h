#pragma once

#include "calendar/jahresraster_gui.h"

class QAction;
class QMenu;
class QToolButton;

// Opens the calendar modally in the given mode (programm.werte.KalenderModus):
// 0 the free days of all classes, 1 the free days of one class (the class chooser asks
// for it), 2 the students' birthdays.
void KalenderZeigen(Programm& programm, int modus, QWidget* eltern);

// "Kalender freie Tage": marks days with the mouse, creates entries for them and changes or
// deletes entries with a right click; in mode 2 the birthday calendar.
class frmKalender : public JahresFenster
{
    Q_OBJECT
public:
    explicit frmKalender(Programm& programm, QWidget* eltern = nullptr);

    QMenu* popup() const { return mnuPopUp; }

protected:
    QList<TagesEintrag> EintraegeLaden() override;
    QString TagFaerben(Zeichenflaeche& flaeche, const QDate& tag, const QRectF& zelle) override;
    void nachDemZeichnen() override;

private:
    void aufbauen();
    bool klasseGewaehlt();
    void flaecheGedrueckt(const QDate& tag, Qt::MouseButton knopf, Qt::KeyboardModifiers tasten,
                          QMouseEvent* ereignis);
    void bildGedrueckt(const QDate& tag, Qt::MouseButton knopf, const QPoint& ort);
    void menueZeigen(const QDate& tag, const QPoint& ort);
    void geburtstagsMenue(const QDate& tag, const QPoint& ort);
    void NeuerEintrag();
    void eventOeffnen(int modus);
    void farbenWaehlen();
    void feiertageEinstellen();

    int m_modus = 0;
    QString m_titel;
    QMenu* mnuPopUp = nullptr;
    QAction* mnuNeu = nullptr;
    QAction* mnuEintrag = nullptr;
    QAction* mnuLoeschen = nullptr;
    QToolButton* btnSave = nullptr;
    QToolButton* btnDelete = nullptr;
};
