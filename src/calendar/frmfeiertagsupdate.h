#pragma once

#include "domain/feiertage.h"
#include "store/datenbank.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class Programm;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Feiertage Update": edits the holiday rules one at a time: name, years, weight, formula
// and the states. Shown modally; a rule table without rows closes it at once.
class frmFeiertagsUpdate : public QDialog
{
    Q_OBJECT
public:
    explicit frmFeiertagsUpdate(Programm& programm, QWidget* eltern = nullptr);

    int exec() override;
    bool geaendert() const { return m_geaendert; }
    // The ID of the rule shown; 0 while a new rule is entered or none is shown.
    int aktuelleID() const;

private:
    enum class Zustand
    {
        Anzeigen,
        Bearbeitet,
        Neu
    };
    enum Knopf
    {
        Erste = 0,
        Vorige = 1,
        Naechste = 2,
        Letzte = 3,
        NachLinks = 4,
        NachRechts = 5
    };

    void aufbauen();
    QLayout* felderAufbauen();
    QLayout* listenAufbauen();
    QLayout* knoepfeAufbauen();
    void regelnOeffnen(int zeigeID, int position = 0);
    bool stehtAufRegel() const;
    void RegelAnzeigen();
    void regelZeigen(const FeiertagsRegel& regel);
    void zustandSetzen(Zustand zustand);
    void bewegen(int knopf);
    void verschieben(QListWidget* von, QListWidget* nach);
    void listenknoepfeSetzen();
    QStringList RegelPruefen() const;
    FeiertagsRegel eingabe() const;
    QString Bundeslandliste() const;
    void RegelSpeichern();
    void speichernOderMelden();
    void neueRegel();
    void regelLoeschen();
    void datenbankFehler(const DatenbankFehler& fehler, const QString& titel);

    Programm& m_programm;
    QList<AuswahlEintrag> m_staaten;
    QList<FeiertagsRegel> m_regeln;
    int m_position = -1; // of the rule in m_regeln that the window stands on
    Zustand m_zustand = Zustand::Anzeigen;
    bool m_geaendert = false;

    QList<QLineEdit*> m_text;    // Text1(0) ... Text1(4)
    QList<QListWidget*> m_liste; // List1(0) gilt, List1(1) übrige
    QList<QPushButton*> m_jm;    // btnJM(0) ... btnJM(5)
    QPushButton* m_new = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_ende = nullptr;
};
