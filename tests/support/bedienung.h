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
