#pragma once

#include <QIcon>
#include <QString>

class QWidget;

// The program's pictures: the window icon ("Programm") and the toolbar pictures "New",
// "Delete", "Druck", "Ende", "Farbe", "Save", "Suchen", "Export", plus the master pictures
// "JM0".."JM3" and "Namen0".."Namen3" of the hidden buttons btnJM(i) and btnNamen(i).
// Further: the tables of the overview ("Klasse", "MW" for students, "Betrieb", "Beruf"),
// the tree's "FolderClosed", "FolderOpen", "Weiblich", "Maennlich", and the edition logos
// "Logo0" and "Logo1" (aspect 5:2). An unknown name gives a null icon. Each picture is made
// once and then shared; call from the GUI thread only.
QIcon Symbol(const QString& name);

// Gives a form the main window's icon and, for every token of the semicolon list
// ("Save;Ende;Suchen"; case-insensitive, trailing semicolon allowed), the picture of the
// main window's button of that name on the form's control btnX. Shows, hides or enables nothing.
void SymbolleisteSetzen(QWidget* form, const QString& liste);
