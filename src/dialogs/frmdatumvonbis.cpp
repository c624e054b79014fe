/*
 * Lets the user set a start and an end date and hands them over through programm.werte. The
 * constructor fills the two date fields through zeigen, from the stored period or the current
 * month, and the three month buttons use the same method with the clock's date. Only uebernehmen
 * writes the period back, so a cancelled dialog leaves the stored one as it was.
 */
#include "dialogs/frmdatumvonbis.h"

#include "basis/uhr.h"
#include "dialogs/hilfetaste_gui.h"
#include "domain/programm.h"
#include "domain/zeitraum.h"
#include "store/sql.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

bool DatumVonBisZeigen(Programm& programm, QWidget* eltern)
{
    frmDatumVonBis dialog(programm, eltern);
    return dialog.exec() == QDialog::Accepted;
}

frmDatumVonBis::frmDatumVonBis(Programm& programm, QWidget* eltern) : QDialog(eltern), m_programm(programm)
{
    setObjectName(QStringLiteral("frmDatumVonBis"));
    setWindowTitle(QStringLiteral("Datum von / bis"));
    setModal(true);
    aufbauen();
    new HilfeTaste(this, m_programm.welt, [] { return QStringLiteral("Bericht"); });
    const Programmwerte& w = m_programm.werte;
    lblTitel->setText(w.DialogTitel);
    // Both an invalid date and DatumNull() count as no period chosen. Only the start is tested;
    // the stored end is taken along with it.
    const bool gewaehlt = w.ZeitraumVon.isValid() && w.ZeitraumVon != DatumNull();
    zeigen(gewaehlt ? Zeitraum{w.ZeitraumVon, w.ZeitraumBis} : AktuellerMonat(m_programm.uhr.heute()));
}

void frmDatumVonBis::aufbauen()
{
    lblTitel = new QLabel(this);
    lblTitel->setObjectName(QStringLiteral("lblTitel"));
    lblTitel->setWordWrap(true);
    QFont fett = lblTitel->font();
    fett.setBold(true);
    lblTitel->setFont(fett);

    auto* rahmen = new QGroupBox(QStringLiteral("Auswertungszeitraum"), this);
    rahmen->setObjectName(QStringLiteral("fraZeitraum"));
    auto* felder = new QFormLayout(rahmen);
    const QStringList beschriftungen = {QStringLiteral("&von:"), QStringLiteral("&bis:")};
    for (int i = 0; i < 2; ++i) {
        DTPicker1[i] = new QDateEdit(rahmen);
        DTPicker1[i]->setObjectName(QStringLiteral("DTPicker1(") + QString::number(i) + u')');
        DTPicker1[i]->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        DTPicker1[i]->setCalendarPopup(true);
        felder->addRow(beschriftungen.at(i), DTPicker1[i]);
    }

    const QStringList texte = {QStringLiteral("Vormonat"), QStringLiteral("Aktueller Monat"),
                               QStringLiteral("Nächster Monat")};
    // The order must match texte, since the same index picks a button's label and its function.
    const std::array<std::function<Zeitraum(const QDate&)>, 3> zeitraeume = {Vormonat, AktuellerMonat,
                                                                             NaechsterMonat};
    auto* schnell = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* knopf = new QPushButton(texte.at(i), this);
        knopf->setObjectName(QStringLiteral("Command1(") + QString::number(i) + u')');
        // Otherwise a month button with the focus would become the default button, and Enter would
        // press it instead of OK.
        knopf->setAutoDefault(false);
        // The function is copied into the lambda because zeitraeume ends with aufbauen. The date
        // is read at the click, so a dialog left open past midnight uses the new day.
        connect(knopf, &QPushButton::clicked, this,
                [this, f = zeitraeume.at(i)] { zeigen(f(m_programm.uhr.heute())); });
        schnell->addWidget(knopf);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(ok, QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    // OK goes to uebernehmen and not straight to accept, so the dates are stored before exec
    // returns.
    connect(ok, &QPushButton::clicked, this, &frmDatumVonBis::uebernehmen);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(lblTitel);
    haupt->addWidget(rahmen);
    haupt->addLayout(schnell);
    haupt->addWidget(knoepfe);
    haupt->setSizeConstraint(QLayout::SetFixedSize);
}

void frmDatumVonBis::zeigen(const Zeitraum& zeitraum)
{
    DTPicker1[0]->setDate(zeitraum.von);
    DTPicker1[1]->setDate(zeitraum.bis);
}

void frmDatumVonBis::uebernehmen()
{
    m_programm.werte.ZeitraumVon = DTPicker1[0]->date();
    m_programm.werte.ZeitraumBis = DTPicker1[1]->date();
    accept();
}
