#pragma once
// "CDDB設定": the user the CD database knows (name and e-mail address, which every request
// carries), the server and whether submissions are only tested, the order the lookup asks the
// services in and the MusicBrainz server. "登録" asks the CDDB server once before all the values
// are kept; "OK" keeps the order and the MusicBrainz server alone, which need no account.

#include "music/cddb/dialogs/cddb_services.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace poremi {

class HttpCall;

class TfrmCDDBEnv : public QDialog {
    Q_OBJECT
public:
    TfrmCDDBEnv(CddbServices& services, QWidget* parent = nullptr);
    ~TfrmCDDBEnv() override;

    // Whether "登録" may be pressed: a user name of more than five characters and an e-mail
    // address.
    bool canRegister() const;
    // Asks the server; the values are kept and the dialog closes when it answers as a CDDB
    // server does.
    void registerUser();
    // Keeps the lookup order and the MusicBrainz server, and closes.
    void keepLookupChoices();

private:
    void readLookupChoices(CddbAccount& account) const;
    void registered(bool serverAnswered, bool isCddb, const QString& reason);
    void updateButtons();

    CddbServices& services_;
    QLineEdit* userName_;
    QLineEdit* password_;
    QLineEdit* mailAddress_;
    QLineEdit* server_;
    QCheckBox* testSubmissions_;
    QComboBox* lookupOrder_;
    QLineEdit* musicBrainzServer_;
    QLabel* status_;
    QPushButton* register_;
    QPointer<HttpCall> call_;
};

}  // namespace poremi
