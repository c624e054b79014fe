#include "start_gui.h"

#include "app/aussenwelt_gui.h"
#include "app/programm.h"
#include "app/rueckfragen_gui.h"
#include "app/uhr.h"
#include "mainwindow/frmstart.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool QtTexteDeutsch(QTranslator& texte)
{
    return texte.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
           QCoreApplication::installTranslator(&texte);
}

int Programmstart(const QString& programmordner, const QString& programmName)
{
    // Qt's own dialogs speak German like the rest of the program.
    QTranslator qtTexte;
    QtTexteDeutsch(qtTexte);

    QtRueckfragen fragen;
    QtAussenwelt welt(programmordner);
    SystemUhr uhr;
    Programm programm(programmordner, programmName, fragen, welt, uhr);
    frmStart fenster(programm);
    if (!fenster.starten())
        return programm.endeCode();
    fenster.show();
    return QApplication::exec();
}
