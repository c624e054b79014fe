#pragma once

#include <QStringList>
#include <QTest>
#include <QTreeWidget>

// Types like the keyboard, also the characters QTest::keyClicks cannot send (umlauts).
inline void Tippen(QWidget* feld, const QString& text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, feld, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, feld, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The node of the tree reached by the texts from the root's children on, or null.
inline QTreeWidgetItem* Knoten(const QTreeWidget* baum, const QStringList& pfad)
{
    QTreeWidgetItem* aktuell = baum->topLevelItem(0);
    for (const QString& text : pfad) {
        QTreeWidgetItem* gefunden = nullptr;
        for (int i = 0; aktuell && i < aktuell->childCount() && !gefunden; ++i) {
            if (aktuell->child(i)->text(0) == text)
                gefunden = aktuell->child(i);
        }
        aktuell = gefunden;
    }
    return aktuell;
}
