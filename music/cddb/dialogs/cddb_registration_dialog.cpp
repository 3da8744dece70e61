#include "music/cddb/dialogs/cddb_registration_dialog.h"

#include "base/user_interface.h"
#include "platform/network/network_access.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

bool looksLikeMailAddress(const QString& text) {
    static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s.]+$"));
    return address.match(text).hasMatch();
}

TfrmCDDBEnv::TfrmCDDBEnv(CddbServices& services, QWidget* parent) : QDialog(parent), services_(services) {
    setObjectName(QStringLiteral("frmCDDBEnv"));
    setWindowTitle(QStringLiteral("CDDB設定"));
    const CddbAccount account = services_.settings->account();
    userName_ = new QLineEdit(account.userName, this);
    password_ = new QLineEdit(account.password, this);
    password_->setEchoMode(QLineEdit::Password);
    mailAddress_ = new QLineEdit(account.mailAddress, this);
    server_ = new QLineEdit(account.server.toString(), this);
    testSubmissions_ = new QCheckBox(QStringLiteral("登録はテストとして送る（サーバーに保存されません）"), this);
    testSubmissions_->setChecked(account.testSubmissions);
    status_ = new QLabel(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("ユーザー名"), userName_);
    form->addRow(QStringLiteral("パスワード"), password_);
    form->addRow(QStringLiteral("Eメールアドレス"), mailAddress_);
    form->addRow(QStringLiteral("サーバー"), server_);
    form->addRow(QString(), testSubmissions_);
    auto* buttons = new QDialogButtonBox(this);
    register_ = buttons->addButton(QStringLiteral("登録"), QDialogButtonBox::ActionRole);
    register_->setObjectName(QStringLiteral("Register"));
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("CDDBサーバーへの問い合わせに使うユーザー名とEメールアドレスです。"), this));
    layout->addLayout(form);
    layout->addWidget(status_);
    layout->addWidget(buttons);
    connect(register_, &QPushButton::clicked, this, &TfrmCDDBEnv::registerUser);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QLineEdit* edit : {userName_, mailAddress_, server_}) connect(edit, &QLineEdit::textChanged, this, &TfrmCDDBEnv::updateButtons);
    updateButtons();
}

TfrmCDDBEnv::~TfrmCDDBEnv() { delete call_; }

bool TfrmCDDBEnv::canRegister() const {
    return userName_->text().trimmed().size() > 5 && looksLikeMailAddress(mailAddress_->text().trimmed()) &&
           QUrl(server_->text().trimmed()).isValid() && !call_;
}

void TfrmCDDBEnv::updateButtons() { register_->setEnabled(canRegister()); }

void TfrmCDDBEnv::registerUser() {
    if (!canRegister()) return;
    status_->setText(QStringLiteral("状態:接続中..."));
    const CddbHello hello = CddbHello::fromMailAddress(mailAddress_->text(), services_.version);
    call_ = services_.network->get(cddbCommandUrl(QUrl(server_->text().trimmed()), QStringLiteral("cddb lscat"), hello));
    updateButtons();
    connect(call_, &HttpCall::finished, this, [this] {
        const HttpResult result = call_->result();
        call_->deleteLater();
        call_ = nullptr;
        updateButtons();
        registered(result.answered(), result.answered() && result.status == 200 && result.body.startsWith("210"),
                   result.reason);
    });
}

void TfrmCDDBEnv::registered(bool serverAnswered, bool isCddb, const QString& reason) {
    if (!serverAnswered) {
        status_->setText(QStringLiteral("状態:%1").arg(reason));
        userInterface().showMessage(QStringLiteral("インターネットに接続できませんでした"));
        return;
    }
    if (!isCddb) {
        status_->setText(QStringLiteral("状態:CDDBサーバーの応答ではありません"));
        userInterface().showMessage(QStringLiteral("情報の登録ができませんでした"));
        return;
    }
    CddbAccount account;
    account.userName = userName_->text().trimmed();
    account.password = password_->text();
    account.mailAddress = mailAddress_->text().trimmed();
    account.server = QUrl(server_->text().trimmed());
    account.testSubmissions = testSubmissions_->isChecked();
    services_.settings->setAccount(account);
    accept();
}

}  // namespace poremi
