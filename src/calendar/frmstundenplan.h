#pragma once

#include "calendar/jahresraster_gui.h"
#include "domain/kalendertage.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Opens the individual plan of the class programm.werte.PlanKlassenID (caption with
// PlanKlassenName; school days PlanVon to PlanBis) modally. The plan is read from
// t_UniversalStunden when the window opens and written back only when the user saves.
void StundenPlanZeigen(Programm& programm, QWidget* eltern);

// "Universeller Stundenplan für Klasse: ...": lessons per single school day.
class frmStundenPlan : public JahresFenster
{
    Q_OBJECT
public:
    explicit frmStundenPlan(Programm& programm, QWidget* eltern = nullptr);

    const QList<PlanTag>& UniversalPlan() const { return m_plan; }
    bool geaendert() const { return m_geaendert; }

public slots:
    void reject() override;

protected:
    QList<TagesEintrag> EintraegeLaden() override;
    QString TagFaerben(Zeichenflaeche& flaeche, const QDate& tag, const QRectF& zelle) override;
    void nachDemZeichnen() override;

private:
    void aufbauen();
    QWidget* zaehlerAufbauen();
    void hoch();
    void runter();
    int zaehler() const;
    void flaecheGedrueckt(const QDate& tag, Qt::MouseButton knopf, Qt::KeyboardModifiers tasten,
                          QMouseEvent* ereignis);
    void bildGedrueckt(const QDate& tag, Qt::MouseButton knopf, const QPoint& ort);
    void StundenSetzen(const QDate& tag);
    QString Verweigerung(const QDate& tag);
    void Entfernen(const QDate& tag);
    void EntfernenUmschalten();
    bool StundenplanSpeichern();
    void meldung(const QString& text);

    QList<PlanTag> m_plan;
    bool m_geaendert = false;
    bool m_entfernen = false;
    QLabel* lblHinweis = nullptr;
    QLineEdit* txtStunden = nullptr;
    QPushButton* btnEntfernen = nullptr;
    QFrame* fraEntfernen = nullptr;
    QToolButton* btnSave = nullptr;
};
