/*
 * Edits the CDDB account held in the settings. The form is filled once from the stored account.
 * "登録" sends a single "cddb lscat" request to the typed server. Only a reply that is HTTP 200 with
 * a body starting with code 210 writes every field back and closes the dialog. "OK" sends nothing
 * and stores only the lookup order and the MusicBrainz server. call_ is non-null while a request
 * runs, and canRegister uses it to keep "登録" disabled until the reply arrives.
 */
#include "music/cddb/dialogs/cddb_registration_dialog.h"

#include "base/user_interface.h"
#include "platform/network/network_access.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

namespace {

// The combo box lists these orders in this exact sequence, so a row index converts straight to an
// order and back in both directions.
const QList<QList<DiscService>> kLookupOrders = {{DiscService::Cddb, DiscService::MusicBrainz},
                                                  {DiscService::MusicBrainz, DiscService::Cddb},
                                                  {DiscService::Cddb},
                                                  {DiscService::MusicBrainz}};

// Only the first two services are named, e.g. {Cddb} gives "gnudbのみ" and {MusicBrainz, Cddb} gives
// "MusicBrainz → gnudb".
QString lookupOrderCaption(const QList<DiscService>& order) {
    if (order.size() == 1) return QStringLiteral("%1のみ").arg(discServiceName(order[0]));
    return QStringLiteral("%1 → %2").arg(discServiceName(order[0]), discServiceName(order[1]));
}

}  // namespace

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
    lookupOrder_ = new QComboBox(this);
    lookupOrder_->setObjectName(QStringLiteral("LookupOrder"));
    for (const QList<DiscService>& order : kLookupOrders) lookupOrder_->addItem(lookupOrderCaption(order));
    // indexOf returns −1 when the stored order is not one of the four choices; the max turns that
    // into row 0.
    lookupOrder_->setCurrentIndex(std::max(0, int(kLookupOrders.indexOf(account.lookupOrder))));
    musicBrainzServer_ = new QLineEdit(account.musicBrainzServer.toString(), this);
    musicBrainzServer_->setObjectName(QStringLiteral("MusicBrainzServer"));
    status_ = new QLabel(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("ユーザー名"), userName_);
    form->addRow(QStringLiteral("パスワード"), password_);
    form->addRow(QStringLiteral("Eメールアドレス"), mailAddress_);
    form->addRow(QStringLiteral("サーバー"), server_);
    form->addRow(QString(), testSubmissions_);
    form->addRow(QStringLiteral("検索の順序"), lookupOrder_);
    form->addRow(QStringLiteral("MusicBrainzサーバー"), musicBrainzServer_);
    auto* buttons = new QDialogButtonBox(this);
    register_ = buttons->addButton(QStringLiteral("登録"), QDialogButtonBox::ActionRole);
    register_->setObjectName(QStringLiteral("Register"));
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OK"));
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("CDDBサーバーへの問い合わせに使うユーザー名とEメールアドレスです（「登録」で保存されます）。"), this));
    layout->addLayout(form);
    layout->addWidget(status_);
    layout->addWidget(buttons);
    connect(register_, &QPushButton::clicked, this, &TfrmCDDBEnv::registerUser);
    connect(ok, &QPushButton::clicked, this, &TfrmCDDBEnv::keepLookupChoices);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Only these three fields feed canRegister, so the password, the test box and the lookup
    // fields need no connection.
    for (QLineEdit* edit : {userName_, mailAddress_, server_}) connect(edit, &QLineEdit::textChanged, this, &TfrmCDDBEnv::updateButtons);
    updateButtons();
}

// A request still running is deleted along with the dialog; once it has finished, call_ is already
// null and the delete does nothing.
TfrmCDDBEnv::~TfrmCDDBEnv() { delete call_; }

bool TfrmCDDBEnv::canRegister() const {
    // "More than five" means at least six characters after trimming. The check on call_ stops a
    // second request from starting while one is pending.
    return userName_->text().trimmed().size() > 5 && looksLikeMailAddress(mailAddress_->text().trimmed()) &&
           QUrl(server_->text().trimmed()).isValid() && !call_;
}

void TfrmCDDBEnv::updateButtons() { register_->setEnabled(canRegister()); }

void TfrmCDDBEnv::registerUser() {
    // registerUser is public, so the button state cannot be relied on and the check is repeated
    // here.
    if (!canRegister()) return;
    status_->setText(QStringLiteral("状態:接続中..."));
    const CddbHello hello = CddbHello::fromMailAddress(mailAddress_->text(), services_.version);
    call_ = services_.network->get(cddbCommandUrl(QUrl(server_->text().trimmed()), QStringLiteral("cddb lscat"), hello));
    // call_ is now set, so this disables "登録" until the reply arrives.
    updateButtons();
    connect(call_, &HttpCall::finished, this, [this] {
        // The result is copied before deleteLater. call_ is then cleared so that canRegister
        // allows another attempt.
        const HttpResult result = call_->result();
        call_->deleteLater();
        call_ = nullptr;
        updateButtons();
        registered(result.answered(), result.answered() && result.status == 200 && result.body.startsWith("210"),
                   result.reason);
    });
}

// Three outcomes: no answer, an answer that is not a CDDB reply, or success. Only success writes
// the settings and closes the dialog.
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
    // Settings the dialog does not show are kept.
    CddbAccount account = services_.settings->account();
    // Name, address and server are stored trimmed, as canRegister checked them. The password is
    // stored exactly as typed.
    account.userName = userName_->text().trimmed();
    account.password = password_->text();
    account.mailAddress = mailAddress_->text().trimmed();
    account.server = QUrl(server_->text().trimmed());
    account.testSubmissions = testSubmissions_->isChecked();
    // This makes "登録" also store everything that "OK" stores.
    readLookupChoices(account);
    services_.settings->setAccount(account);
    accept();
}

void TfrmCDDBEnv::readLookupChoices(CddbAccount& account) const {
    // If no row is selected (index −1), value falls back to the first order.
    account.lookupOrder = kLookupOrders.value(lookupOrder_->currentIndex(), kLookupOrders.first());
    const QUrl server = QUrl::fromUserInput(musicBrainzServer_->text().trimmed());
    account.musicBrainzServer = server.isValid() && !server.isEmpty() ? server : kMusicBrainzServer;
}

// No request is sent here, and the account fields keep their stored values even if they were
// edited in the form.
void TfrmCDDBEnv::keepLookupChoices() {
    CddbAccount account = services_.settings->account();
    readLookupChoices(account);
    services_.settings->setAccount(account);
    accept();
}

}  // namespace poremi
