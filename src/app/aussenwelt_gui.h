#pragma once

#include "basis/aussenwelt.h"

#include <memory>

class frmHilfe;

// The program's way out: links and documents go to the system's programs; the help opens
// in the program's one help viewer on the manual in the program folder's "Hilfe".
class QtAussenwelt : public Aussenwelt
{
public:
    explicit QtAussenwelt(const QString& programmordner);
    ~QtAussenwelt() override;

    bool oeffnen(const QUrl& ziel) override;
    void hilfeZeigen(Hilfe art, const QString& stichwort = {}) override;

private:
    QString m_ordner;
    std::unique_ptr<frmHilfe> m_hilfe;
};
