#pragma once

#include <QDialog>

class Programm;
class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Jährlich wiederkehrende Feiertage": chooses the federal state whose holidays apply and
// switches single rules on or off for that state. Shown modally.
class frmFeierTage : public QDialog
{
    Q_OBJECT
public:
    explicit frmFeierTage(Programm& programm, QWidget* eltern = nullptr);

    bool geaendert() const { return m_geaendert; }

public slots:
    // Closing with changes asks whether to save them first.
    void reject() override;

private:
    void aufbauen();
    void laden();
    void staatGewaehlt();
    void RegelnAnzeigen();
    void hakenGeaendert(QTreeWidgetItem* zeile);
    void regelnAendern();
    bool speichern();
    bool HakenSpeichern(int land);
    int gewaehlterStaat() const;
    void aenderungMerken();

    Programm& m_programm;
    bool m_geaendert = false;

    QComboBox* m_combo = nullptr;
    QTreeWidget* m_lv = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_ende = nullptr;
    QMenu* m_popup = nullptr;
    QAction* m_aendern = nullptr;
};
