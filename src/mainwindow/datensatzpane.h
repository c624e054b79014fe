#pragma once

#include <QFrame>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class Programm;
class QDateEdit;
class QLabel;
class QLineEdit;
class Rueckfragen;
class Speichervorgang;
class Stammsatz;

// A record pane of the main window, Picture1(n): the controls bound to the fields of one table
// and the loading, checking and saving of its record. The main window decides which pane is
// shown and runs the toolbar and the question whether to save; the pane tells it about input
// through signals.
class DatensatzPane : public QFrame
{
    Q_OBJECT
public:
    DatensatzPane(Programm& programm, int nummer, const QString& tabelle, QWidget* eltern);

    // The table stem of the record.
    const QString& tabelle() const { return m_tabelle; }
    // Shows the record with that ID, or an empty new record.
    void anzeigen(std::optional<int> id);
    // Whether the input is complete enough to be saved.
    virtual bool speicherbar() const = 0;
    // Checks the input before saving; what is wrong is told to the user.
    virtual bool pruefen() { return true; }
    // Writes the record with that ID, or a new record, as one logged step; throws DatenbankFehler.
    void speichern(std::optional<int> id);
    // Empties every text box of the pane but the ones named, as the indexes of txtDaten.
    void textFelderLeeren(const QList<int>& ausser = {});

signals:
    // An input changed; whether the record can be saved is to be asked again.
    void eingabeGeaendert();
    // The pane holds changes, whether or not they can be saved yet.
    void datenVeraendert();

protected:
    // A text box txtDaten(index) that holds no more than laenge characters, bound to the field
    // unless it is empty.
    QLineEdit* textFeld(QWidget* eltern, int index, const QString& feld, int laenge);
    // A text box txtDaten(index) bound to the field that takes any input.
    QLineEdit* freiesTextFeld(QWidget* eltern, int index, const QString& feld);
    QLineEdit* txtDaten(int index) const { return m_texte.value(index); }
    // A date box DTPicker1(index) bound to the field.
    QDateEdit* datumsFeld(QWidget* eltern, int index, const QString& feld);
    // Loads and saves the control with the field.
    void binden(QWidget* steuerelement, const QString& feld);
    static QLabel* beschriftung(const QString& text, QWidget* eltern);
    // The text of the box counts its characters: no more than its property Grenze.
    static void zeichenBegrenzen(QLineEdit* feld, int grenze);
    // Runs an action of the user, showing a database error.
    void sicher(const std::function<void()>& aktion);
    bool laedt() const { return m_laedt; }
    // The record shown: its ID, nothing for a new record.
    std::optional<int> gezeigterSatz() const { return m_id; }

    // Empties the inputs before a record is shown.
    virtual void eingabenLeeren();
    // After the inputs were emptied for a new record.
    virtual void neuenSatzZeigen() {}
    // After the fields of a stored record were loaded.
    virtual void nachDemLaden() {}
    virtual void feldLaden(QWidget* steuerelement, const QString& feld, const Stammsatz& satz);
    virtual void felderSchreiben(Speichervorgang& vorgang);
    virtual void feldSchreiben(QWidget* steuerelement, const QString& feld, Speichervorgang& vorgang);

    Programm& m_programm;

private:
    QLineEdit* textFeldAnlegen(QWidget* eltern, int index);
    void feldGrenzenSetzen();
    void felderLaden(int id);

    struct Bindung
    {
        QWidget* steuerelement;
        QString feld;
    };
    QString m_tabelle;
    QList<Bindung> m_gebunden; // in the order the controls were made
    QHash<int, QLineEdit*> m_texte;
    std::optional<int> m_id;
    bool m_laedt = false; // loading a record raises no change
};
