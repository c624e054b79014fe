// The reports the preview offers. A new report is one mode class and one line here.

#include "domain/programm.h"
#include "drawing/karteikarte.h"
#include "drawing/zeichenflaeche.h"
#include "print/druckmodus_gui.h"
#include "print/frmdruck_auflistung.h"
#include "print/frmdruck_ausfall.h"
#include "print/frmdruck_auswertung.h"
#include "print/frmdruck_klassenbuch.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The index card of the student shown in the student pane.
class KarteikarteVorschau : public DruckModus
{
public:
    // The card shows the student data handed over when the mode was created; only the company data
    // are read later, in datenLaden().
    KarteikarteVorschau(Programm& programm, KarteikartenDaten daten)
        : m_programm(programm), m_daten(std::move(daten))
    {
    }

    double Schriftgroesse() const override { return 14; }
    void datenLaden() override
    {
        // Without a stored student (ID 0) nothing is read, m_betrieb stays empty and the card is
        // drawn without company data.
        if (m_daten.SchuelerID != 0)
            m_betrieb = KarteikartenBetriebLesen(m_programm.db, m_daten.SchuelerID);
    }
    void SeiteZeichnen(Zeichenflaeche& flaeche, Seite& seite) override
    {
        KarteikarteZeichnen(flaeche, seite, m_daten, m_betrieb);
    }

private:
    Programm& m_programm;
    KarteikartenDaten m_daten;
    std::optional<KarteikartenBetrieb> m_betrieb;
};

struct Modus
{
    QString name;
    // Creates a new mode at each call; the caller owns it.
    std::function<std::unique_ptr<DruckModus>(Programm&)> erzeugen;
};

const QList<Modus>& Modi()
{
    // Built once, at the first call. The entries hold only what can be created from the program
    // alone, which is why the index card, needing its student data, has a function of its own.
    static const QList<Modus> modi = {
        {u"Klassenbuch"_s, [](Programm& p) { return std::make_unique<KlassenbuchVorschau>(p); }},
        {u"Fehlzeitenauflistung"_s, [](Programm& p) { return FehlzeitenauflistungModus(p); }},
        {u"Fehlzeitendruck"_s, [](Programm& p) { return FehlzeitendruckModus(p); }},
        {u"Unterrichtsausfall"_s, [](Programm& p) { return UnterrichtsausfallModus(p); }},
    };
    return modi;
}

} // namespace

// Upper and lower case do not matter, so "klassenbuch" finds "Klassenbuch". An unknown name gives
// nullptr, which the caller has to expect.
std::unique_ptr<DruckModus> DruckModusErzeugen(const QString& funktion, Programm& programm)
{
    for (const Modus& modus : Modi()) {
        if (modus.name.compare(funktion, Qt::CaseInsensitive) == 0)
            return modus.erzeugen(programm);
    }
    return nullptr;
}

std::unique_ptr<DruckModus> KarteikartenModus(Programm& programm, const KarteikartenDaten& daten)
{
    return std::make_unique<KarteikarteVorschau>(programm, daten);
}
