/*
 * Brings the program up in a fixed order: fonts and Qt's texts first, then the services, the
 * Programm object that refers to them, and the main window on top. All are locals of
 * Programmstart, so they live until the event loop ends and are destroyed in reverse order, the
 * window before the services it uses.
 */
#include "app/start_gui.h"

#include "app/aussenwelt_gui.h"
#include "app/rueckfragen_gui.h"
#include "basis/uhr.h"
#include "domain/programm.h"
#include "mainwindow/frmstart.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool QtTexteDeutsch(QTranslator& texte)
{
    return texte.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
           QCoreApplication::installTranslator(&texte);
}

void SchriftenAnmelden(const QString& programmordner)
{
    QDirIterator schriften(QDir(programmordner).filePath(QStringLiteral(PULTINO_SCHRIFTEN)),
                           {QStringLiteral("*.ttf")}, QDir::Files);
    while (schriften.hasNext())
        QFontDatabase::addApplicationFont(schriften.next());
    // Takes effect only where no Arial is installed; a real Arial is still used.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

int Programmstart(const QString& programmordner, const QString& programmName)
{
    SchriftenAnmelden(programmordner);
    // Qt's own dialogs speak German like the rest of the program.
    QTranslator qtTexte;
    // The result is left aside on purpose: without German texts the program starts all the same,
    // and Qt's dialogs keep their built-in English.
    QtTexteDeutsch(qtTexte);

    QtRueckfragen fragen;
    QtAussenwelt welt(programmordner);
    SystemUhr uhr;
    Programm programm(programmordner, programmName, fragen, welt, uhr);
    frmStart fenster(programm);
    // A start-up that ends early never enters the event loop, so the code stored by beenden is
    // returned directly instead of one from exec().
    if (!fenster.starten())
        return programm.endeCode();
    fenster.show();
    return QApplication::exec();
}
