/*
 * Gives tests a main window on a test program of its own, together with shortcuts to fill its
 * database and to work its tree and menus. A test first stores its classes and students, then
 * calls starten, and after that selects nodes or opens context menus and looks at the controls by
 * name. The helpers that store data write SQL straight to the database and return the new ID for
 * use in further records. Private fields of the window are reached through a separate struct of
 * static functions.
 */
#pragma once

#include "bedienung.h"
#include "mainwindow/frmstart.h"
#include "store/datenbank.h"
#include "store/sql.h"
#include "store/tabellen.h"
#include "testprogramm.h"

#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <memory>

// The tests' one door to the main window's state, which its own code keeps private.
struct HauptfensterZugang
{
    // The functions that return a reference let a test set the field as well as read it; those
    // that return a value only report.
    static QString& Tag(frmStart& w) { return w.Tag; }
    static bool& DatenVeraendert(frmStart& w) { return w.DatenVeraendert; }
    static QString& AktuelleTabelle(frmStart& w) { return w.AktuelleTabelle; }
    static QString& AktuellerSatz(frmStart& w) { return w.AktuellerSatz; }
    static SchuelerUmfang& SchuelerFilter(frmStart& w) { return w.SchuelerFilter; }
    static int& KlassenFilter(frmStart& w) { return w.KlassenFilter; }
    static QString ListenName(const frmStart& w) { return w.LV->name(); }
    static int SortSpalte(const frmStart& w) { return w.LV->sortSpalte(); }
    static int SortFolge(const frmStart& w) { return w.LV->sortFolge(); }
    static bool SchuelerAnzeigeModus(const frmStart& w)
    {
        return w.m_listenModus == frmStart::ListenModus::SchuelerAnzeige;
    }
    static bool KlassenListeModus(const frmStart& w)
    {
        return w.m_listenModus == frmStart::ListenModus::KlassenListe;
    }
};

// A started main window on a fresh stick, with helpers that store master data directly.
struct Hauptfenster
{
    // The database is open at once, so that tests can store data before the start.
    Hauptfenster() { w = std::make_unique<frmStart>(t.programm, OhneAnmeldeDialog); }

    bool starten() { return w->starten(); }

    template <class T> T* teil(const QString& name) const { return kind<T>(w.get(), name); }
    QTreeWidget* tv() const { return teil<QTreeWidget>(QStringLiteral("TV")); }
    Datenbank& db() { return t.db(); }
    int anzahl(const QString& sql, const QVariantList& werte = {}) { return db().wert(sql, werte).toInt(); }

    // An empty periode is stored as NULL, and the weekday columns MO to SA are all 0. The default
    // dates span one school year, from 1 August 2026 to 31 July 2027.
    int klasse(const QString& name, const QString& periode = {}, const QDate& von = QDate(2026, 8, 1),
               const QDate& bis = QDate(2027, 7, 31))
    {
        const int id = db().NaechsteID(Tabelle::Klasse);
        db().execute(
            QStringLiteral("INSERT INTO t_Klasse (ID, Name, Periode, ErsterSchultag, LetzterSchultag, "
                           "MO, DI, MI, DO, FR, SA) VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0)"),
            {id, db().FeldKodieren(name), periode.isEmpty() ? QVariant() : QVariant(periode), von, bis});
        return id;
    }
    int benannt(const QString& tabelle, const QString& name, const QString& mail = {})
    {
        const int id = db().NaechsteID(tabelle);
        // Only this table gets the address; for other tables mail is ignored. The table name is
        // joined into the SQL because a placeholder can stand for a value but not for a name.
        if (tabelle == Tabelle::Betrieb)
            db().execute(QStringLiteral("INSERT INTO t_Betrieb (ID, Name, eMail) VALUES (?, ?, ?)"),
                         {id, db().FeldKodieren(name), db().FeldKodieren(mail)});
        else
            db().execute(QStringLiteral("INSERT INTO ") + Tabelle::Voll(tabelle) +
                             QStringLiteral(" (ID, Name) VALUES (?, ?)"),
                         {id, db().FeldKodieren(name)});
        return id;
    }
    // A student with its main class and further class memberships.
    int schueler(const QString& name, const QString& vorname, const QString& mw, const QList<int>& klassen,
                 int betrieb, int beruf, const QString& mail = {})
    {
        const int id = db().NaechsteID(Tabelle::Schueler);
        db().execute(
            QStringLiteral("INSERT INTO t_Schüler (ID, Name, Vorname, MW, KlassenID, BetriebsID, "
                           "BerufsID, eMail, DatumVon, DatumBis) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, db().FeldKodieren(name), db().FeldKodieren(vorname), mw,
             klassen.isEmpty() ? 0 : klassen.first(), betrieb, beruf, db().FeldKodieren(mail),
             QDate(2026, 8, 1), QDate(2027, 7, 31)});
        // The main class gets a membership row too. With klassen {3, 5} the student has KlassenID
        // 3 and two rows here; with an empty list KlassenID is 0 and there are no rows.
        for (const int klasse : klassen)
            db().execute(QStringLiteral("INSERT INTO t_KlasseSchüler (KlassenID, SchülerID) VALUES (?, ?)"),
                         {klasse, id});
        return id;
    }

    // The node reached by the texts from the root's children on, or null.
    QTreeWidgetItem* knoten(const QStringList& pfad) const { return Knoten(tv(), pfad); }
    // Selects the node without a mouse event. A path that leads nowhere passes null on, and the
    // tree is then left without a current item.
    void klicken(const QStringList& pfad) { tv()->setCurrentItem(knoten(pfad)); }
    // The context menu a right click on the node opens, or null.
    QMenu* rechtsKlick(QTreeWidgetItem* k)
    {
        // The item has to be scrolled into view first, because visualItemRect gives a usable
        // position only for an item that is showing.
        tv()->scrollToItem(k);
        emit tv()->customContextMenuRequested(tv()->visualItemRect(k).center());
        // Looks for the menu right after the signal, so the window must open it without blocking.
        // The caller has to close the menu before the next right click, or the old one could be
        // taken for the new.
        for (const QString& name : {QStringLiteral("mnuAuswertung"), QStringLiteral("mnuFehlZeit")}) {
            auto* menue = teil<QMenu>(name);
            if (menue->isVisible())
                return menue;
        }
        return nullptr;
    }

    // Must stay declared before w: members are destroyed in reverse order, so the window goes
    // while the program it was built on still exists.
    TestProgramm t;
    std::unique_ptr<frmStart> w;
};
