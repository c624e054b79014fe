#pragma once

#include "store/besitzer.h"

#include <QString>
#include <functional>

class Datenbank;

// Sticks as earlier versions of the program wrote them: a plain database file whose short
// texts are encoded under a key made from the owner's password, that key stored under the
// master key in t_Date, the password as its 40-character code in t_Passwort with nine master
// passwords, and the failure counter in t_Profile. The conversion of such sticks is tested
// against these.

// Encodes every Text(50) value of the data tables of the open plain database and stores the
// data key, as the first set-up of earlier versions did. Later values given to
// Datenbank::FeldKodieren are encoded too.
void AltKodieren(Datenbank& db, const QString& passwort);

// Writes a complete stick of an earlier version into the folder: the program folder, the
// owner's password and data, master passwords, the counter at 0; fuellen adds data (plain
// values through Datenbank::FeldKodieren) before everything is encoded.
void AltenStickSchreiben(const QString& ordner, const QString& passwort, const Besitzer& besitzer,
                         const std::function<void(Datenbank&)>& fuellen = {});

// The 40-character code of a password of an earlier version.
QString AlterPasswortCode(const QString& passwort);
