#pragma once

#include "basis/aussenwelt.h"
#include "domain/hilfe.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;
class QUrl;

// The program's help viewer: the manual's pages with their contents, keyword index and
// full-text search. One viewer serves the whole program; it stays open beside the other
// windows and never keeps the program running on its own.
class frmHilfe : public QWidget
{
    Q_OBJECT
public:
    // hilfeOrdner: the manual's folder; links to the web or to mail addresses go to welt.
    frmHilfe(const QString& hilfeOrdner, Aussenwelt& welt, QWidget* eltern = nullptr);

    // Shows the viewer in front for one of the help requests.
    void zeigen(Aussenwelt::Hilfe art, const QString& stichwort = {});

    // The page of a keyword; an unknown or empty keyword opens the index with the keyword
    // typed into its filter.
    void HilfeStichwort(const QString& stichwort);
    void HilfeInhalt();
    void HilfeIndex(const QString& filter = {});
    void HilfeSuche();

    // The file name of the page shown ("klasse.html"); empty when none is.
    QString aktuelleSeite() const;
    const HilfeVerzeichnis& verzeichnis() const { return m_verzeichnis; }

private:
    void aufbauen();
    QWidget* inhaltSeite();
    QWidget* indexSeite();
    QWidget* suchSeite();
    void seiteOeffnen(const QString& datei, const QString& markieren = {});
    void verweisFolgen(const QUrl& ziel);
    void seiteGewechselt(const QUrl& quelle);
    void indexFiltern(const QString& filter);
    void suchen();
    void trefferOeffnen(QListWidgetItem* eintrag);
    void vorDieAnderenFenster();

    HilfeVerzeichnis m_verzeichnis;
    Aussenwelt& m_welt;
    QTabWidget* tabNavigation = nullptr;
    QListWidget* lstInhalt = nullptr;
    QLineEdit* txtIndex = nullptr;
    QListWidget* lstIndex = nullptr;
    QLineEdit* txtSuchen = nullptr;
    QListWidget* lstTreffer = nullptr;
    QLabel* lblTreffer = nullptr;
    QTextBrowser* txtSeite = nullptr;
    QString m_suchwort;
};
