#pragma once

#include <QString>
#include <QUrl>

// What the program hands to the system: links and documents opened with their programs,
// and the help viewer.
class Aussenwelt
{
public:
    enum class Hilfe
    {
        Inhalt,
        Index,
        Suchen,
        Stichwort
    };

    virtual ~Aussenwelt() = default;
    // Opens a link (mailto:, http:) or a local document; false when the system refused.
    virtual bool oeffnen(const QUrl& ziel) = 0;
    // Shows the help: its contents, index, search, or the topic of a keyword.
    virtual void hilfeZeigen(Hilfe art, const QString& stichwort = {}) = 0;
};
