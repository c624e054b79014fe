#include "dialogs/combofuellen_gui.h"

#include "store/datenbank.h"

#include <QComboBox>

void ComboFuellen(Datenbank& db, const QString& tabelle, QComboBox* combo, int id)
{
    const QList<AuswahlEintrag> liste = db.AuswahlListe(tabelle);
    combo->clear();
    int gefunden = -1;
    for (const AuswahlEintrag& eintrag : liste) {
        if (eintrag.ID == id)
            gefunden = combo->count();
        combo->addItem(eintrag.Text, eintrag.ID);
    }
    // An index outside the list (any negative one, or 0 in an empty list) selects nothing.
    combo->setCurrentIndex(id <= 0 ? id : gefunden);
}
