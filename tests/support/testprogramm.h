#pragma once

#include "basis/aussenwelt.h"
#include "basis/rueckfragen.h"
#include "basis/uhr.h"
#include "dialogs/stickzugang_gui.h"
#include "domain/programm.h"
#include "store/besitzer.h"
#include "store/datenbank.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <type_traits>

// Answers from a queue and records every message. An unexpected question (empty queue)
// is answered with Cancel, or OK for plain messages, and remembered as unexpected.
class SkriptRueckfragen : public Rueckfragen
{
public:
    struct Meldung
    {
        QString text;
        QString titel;
        Symbol symbol;
        Knoepfe knoepfe;
        QString details;
    };

    QList<Meldung> meldungen;
    QList<Antwort> antworten;
    QList<std::optional<QString>> eingaben;
    QStringList dateien;       // answers to file dialogs; "" cancels
    QStringList dateiVorgaben; // the proposed names the dialogs were opened with
    QList<std::optional<QColor>> farben;
    QList<bool> druckerAntworten;
    int unerwartet = 0;

    Antwort meldung(const QString& text, const QString& titel, Symbol symbol, Knoepfe knoepfe,
                    const QString& details) override;
    std::optional<QString> eingabe(const QString& text, const QString& titel,
                                   const QString& vorgabe) override;
    QString dateiOeffnen(const QString& titel, const QString& filter, const QString& vorgabe) override;
    QString dateiSpeichern(const QString& titel, const QString& filter, const QString& vorgabe) override;
    std::optional<QColor> farbe(const QColor& vorgabe) override;
    bool drucker(QPrinter& drucker) override;

    QString letzterText() const { return meldungen.isEmpty() ? QString() : meldungen.last().text; }
};

class AufzeichnendeAussenwelt : public Aussenwelt
{
public:
    QList<QUrl> geoeffnet;
    QList<QPair<Hilfe, QString>> hilfen;
    bool oeffnenGelingt = true;

    bool oeffnen(const QUrl& ziel) override
    {
        geoeffnet.append(ziel);
        return oeffnenGelingt;
    }
    void hilfeZeigen(Hilfe art, const QString& stichwort) override { hilfen.append({art, stichwort}); }
};

class FesteUhr : public Uhr
{
public:
    QDateTime zeit{QDate(2026, 12, 13), QTime(9, 30, 0)};
    QDateTime jetzt() const override { return zeit; }
};

// The control of a window by its object name. A missing control fails the running test
// function, which goes on with a stand-in that belongs to no window and lives as long as the
// window, so that one missing control neither crashes the run nor hides the later tests.
// Controls that cannot stand alone (no default constructor) still end the run.
template <typename T> T* kind(QWidget* fenster, const QString& name)
{
    if (T* gefunden = fenster->findChild<T*>(name))
        return gefunden;
    const QByteArray meldung = "control " + name.toUtf8() + " missing";
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        QTest::qFail(meldung.constData(), __FILE__, __LINE__);
        T* ersatz = new T;
        QObject::connect(fenster, &QObject::destroyed, [ersatz] { delete ersatz; });
        return ersatz;
    } else {
        qFatal("%s", meldung.constData());
    }
}

// Stands in for the password dialog in window tests: the user counts as logged in, and the
// database (already set up or plain) is open as after a login.
inline bool OhneAnmeldeDialog(Programm& programm)
{
    programm.werte.Angemeldet = true;
    return programm.db.istOffen() || DatenbankOeffnenOderBeenden(programm);
}

// The password and owner of the tests' set-up sticks.
inline const QString TestPasswort = QStringLiteral("geheim-123");
Besitzer TestBesitzer();

// Opens the database of a program folder as the login does: an encrypted one with the key
// the password unlocks from the key file, a plain one as it is. Throws DatenbankFehler.
void StickOeffnen(Datenbank& db, const QString& ordner, const QString& passwort = TestPasswort);

// A temporary program folder with a freshly prepared stick and scripted services.
// The database is opened and upgraded; the program's end is recorded, not executed.
class TestProgramm
{
public:
    explicit TestProgramm(bool oeffnen = true);
    ~TestProgramm();

    QTemporaryDir ordner;
    SkriptRueckfragen fragen;
    AufzeichnendeAussenwelt welt;
    FesteUhr uhr;
    Programm programm;

    Datenbank& db() { return programm.db; }
    // Opens the database and runs the schema upgrades.
    void oeffnen();
    // Kind and record of the newest change-log entry; (-1, -1) for an empty log.
    QPair<int, int> letzterLog();
    // The first set-up, as the password dialog runs it (at the least cost of the key
    // derivation): the owner's data, the database encrypted and open again. Gives the
    // recovery key.
    QString einrichten(const QString& passwort = TestPasswort);
};
