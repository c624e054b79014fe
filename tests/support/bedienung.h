#pragma once

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

// Types like the keyboard, also the characters QTest::keyClicks cannot send (umlauts).
inline void Tippen(QWidget* feld, const QString& text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, feld, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, feld, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The node of the tree reached by the texts from the root's children on, or null. Like the
// user, it opens each node on the way, since the tree makes a node's children when it opens.
inline QTreeWidgetItem* Knoten(const QTreeWidget* baum, const QStringList& pfad)
{
    QTreeWidgetItem* aktuell = baum->topLevelItem(0);
    for (const QString& text : pfad) {
        if (aktuell)
            aktuell->setExpanded(true);
        QTreeWidgetItem* gefunden = nullptr;
        for (int i = 0; aktuell && i < aktuell->childCount() && !gefunden; ++i) {
            if (aktuell->child(i)->text(0) == text)
                gefunden = aktuell->child(i);
        }
        aktuell = gefunden;
    }
    return aktuell;
}

// The texts of a node's children, seen as the user sees them: with the node opened.
inline QStringList KinderTexte(QTreeWidgetItem* knoten)
{
    QStringList texte;
    if (!knoten)
        return texte;
    knoten->setExpanded(true);
    for (int i = 0; i < knoten->childCount(); ++i)
        texte << knoten->child(i)->text(0);
    return texte;
}

// Runs the handler once a widget of the kind is the active modal window or popup.
template <typename T> void Sobald(QObject* kontext, std::function<void(T*)> handler)
{
    auto* timer = new QTimer(kontext);
    QObject::connect(timer, &QTimer::timeout, kontext, [timer, handler] {
        QWidget* aktiv = QApplication::activePopupWidget();
        if (!aktiv)
            aktiv = QApplication::activeModalWidget();
        if (T* gefunden = qobject_cast<T*>(aktiv)) {
            timer->stop();
            timer->deleteLater();
            handler(gefunden);
        }
    });
    timer->start(10);
}
