#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

// "Passwort vergessen?": the recovery key and a new password twice. OK hands them to the caller,
// which opens the stick with the recovery key and sets the new password; the dialog closes when
// that succeeded and stays open while the caller refuses an entry.
class frmPasswortVergessen : public QDialog
{
    Q_OBJECT
public:
    using Oeffnen =
        std::function<bool(const QString& schluessel, const QString& passwort, const QString& wiederholung)>;
    explicit frmPasswortVergessen(Oeffnen oeffnen, QWidget* eltern = nullptr);

private:
    void aufbauen();
    void EingabeGeaendert();
    void Uebernehmen();

    Oeffnen m_oeffnen;
    QLineEdit* txtSchluessel = nullptr;
    std::array<QLineEdit*, 2> txtPasswort{};
    QPushButton* btnOK = nullptr;
};
