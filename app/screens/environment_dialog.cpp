/*
 * Builds a three-tab settings dialog for the environment, the internet proxy and the image cache,
 * fills its widgets from the stored settings and writes them back when OK is pressed. The
 * constructor builds each tab through its make*Page method, then load() reads the settings, and
 * only after that does it switch to the requested tab. accept() writes every group of settings and
 * then closes the dialog. updateEnabled() is connected to the toggles that govern other widgets,
 * and load() also calls it once at the end. A history manager supplies the data-folder paths
 * offered in the combo box and records newly chosen ones.
 */
#include "app/screens/environment_dialog.h"

#include "base/user_interface.h"
#include "core/history_manager.h"
#include "core/password_scrambler.h"
#include "core/settings.h"
#include "imagelib/image_cache.h"
#include "platform/system_proxy.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

// Bounds for a limited cache size in MB. They are shown in the label beside the field and checked
// in accept(), and the four digits of the upper bound match the field's maximum length.
constexpr int kMinCacheLimit = 10;
constexpr int kMaxCacheLimit = 9999;

}  // namespace

TfrmEnvironment::TfrmEnvironment(Page page, QWidget* parent, TImageCacheStorage* cache) : QDialog(parent), imageCache_(cache) {
    setObjectName(QStringLiteral("frmEnvironment"));
    setWindowTitle(QStringLiteral("環境設定"));
    // The history is parented to the dialog. Its items fill the combo in load(), and accept() adds
    // the chosen path to it.
    cdPathHistory_ = new THistoryManager(this);
    cdPathHistory_->setRegistryKey(QStringLiteral("$(CDPathHistory)"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    // Tabs are added in the order of the Page values 0, 1 and 2. tabs_->widget(EnvPage) and
    // setCurrentIndex(page) rely on that order, so reordering these lines would mislabel or
    // misselect pages.
    tabs_->addTab(makeEnvPage(), QStringLiteral("環境"));
    tabs_->addTab(makeInternetPage(), QStringLiteral("インターネット"));
    tabs_->addTab(makeCachePage(), QStringLiteral("キャッシュ"));
    tabs_->widget(EnvPage)->setObjectName(QStringLiteral("Env"));
    tabs_->widget(InternetPage)->setObjectName(QStringLiteral("Internet"));
    tabs_->widget(CachePage)->setObjectName(QStringLiteral("Cache"));
    layout->addWidget(tabs_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmEnvironment::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmEnvironment::reject);
    layout->addWidget(buttons);
    // load() must run after all three pages exist, because it fills widgets on each of them.
    load();
    tabs_->setCurrentIndex(page);
}

TfrmEnvironment::~TfrmEnvironment() = default;

QWidget* TfrmEnvironment::makeEnvPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    showHint_ = new QCheckBox(QStringLiteral("ヒントを表示する(&H)"), page);
    layout->addWidget(showHint_);

    auto* printing = new QGroupBox(QStringLiteral("印刷モード"), page);
    auto* printingLayout = new QVBoxLayout(printing);
    const QString captions[3] = {QStringLiteral("高速印刷(&F)"), QStringLiteral("標準印刷(&N)"),
                                 QStringLiteral("高精細印刷(&Q)")};
    // One radio button per printing mode, and the loop index is the value stored as the Banding
    // setting. Sharing the group box as parent makes the three buttons mutually exclusive.
    for (int mode = 0; mode < 3; ++mode) {
        banding_[mode] = new QRadioButton(captions[mode], printing);
        printingLayout->addWidget(banding_[mode]);
    }
    layout->addWidget(printing);

    auto* media = new QGroupBox(QStringLiteral("データフォルダ"), page);
    auto* mediaLayout = new QVBoxLayout(media);
    cdPathAutomatic_ = new QRadioButton(QStringLiteral("自動的に検索する(&A)"), media);
    cdPathGiven_ = new QRadioButton(QStringLiteral("フォルダを指定する(&D)"), media);
    auto* row = new QHBoxLayout;
    cdPath_ = new QComboBox(media);
    cdPath_->setEditable(true);
    cdPath_->setMinimumContentsLength(24);
    auto* browse = new QPushButton(QStringLiteral("参照(&B)..."), media);
    // Browsing also selects the given-folder option (see browseCDPath()).
    connect(browse, &QPushButton::clicked, this, &TfrmEnvironment::browseCDPath);
    row->addWidget(cdPath_, 1);
    row->addWidget(browse);
    mediaLayout->addWidget(cdPathAutomatic_);
    mediaLayout->addWidget(cdPathGiven_);
    mediaLayout->addLayout(row);
    layout->addWidget(media);
    layout->addStretch();
    // Only the automatic button is connected. The two buttons share a parent and are
    // auto-exclusive, so its toggled signal fires on every change of the pair.
    connect(cdPathAutomatic_, &QRadioButton::toggled, this, &TfrmEnvironment::updateEnabled);
    return page;
}

QWidget* TfrmEnvironment::makeInternetPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    direct_ = new QRadioButton(QStringLiteral("プロキシを使用しない(&D)"), page);
    useProxy_ = new QRadioButton(QStringLiteral("プロキシを使用する(&P)"), page);
    layout->addWidget(direct_);
    layout->addWidget(useProxy_);
    auto* form = new QFormLayout;
    proxyAddress_ = new QLineEdit(page);
    proxyPort_ = new QLineEdit(page);
    useAccount_ = new QCheckBox(QStringLiteral("アカウントを送信する(&U)"), page);
    account_ = new QLineEdit(page);
    password_ = new QLineEdit(page);
    password_->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("アドレス(&R):"), proxyAddress_);
    form->addRow(QStringLiteral("ポート(&T):"), proxyPort_);
    form->addRow(useAccount_);
    form->addRow(QStringLiteral("アカウント(&C):"), account_);
    form->addRow(QStringLiteral("パスワード(&W):"), password_);
    layout->addLayout(form);
    layout->addStretch();
    // Direct and proxy share a parent, so watching one of them covers both.
    connect(useProxy_, &QRadioButton::toggled, this, &TfrmEnvironment::updateEnabled);
    connect(useAccount_, &QCheckBox::toggled, this, &TfrmEnvironment::updateEnabled);
    return page;
}

QWidget* TfrmEnvironment::makeCachePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    cacheEnabled_ = new QCheckBox(QStringLiteral("イメージのキャッシュを使用する(&U)"), page);
    layout->addWidget(cacheEnabled_);
    auto* size = new QGroupBox(QStringLiteral("キャッシュのサイズ"), page);
    auto* sizeLayout = new QVBoxLayout(size);
    cacheUnlimited_ = new QRadioButton(QStringLiteral("制限しない(&N)"), size);
    cacheLimited_ = new QRadioButton(QStringLiteral("制限する(&L)"), size);
    auto* row = new QHBoxLayout;
    cacheLimit_ = new QLineEdit(size);
    // Four characters fit the largest allowed value, 9999. The range itself is only checked in
    // accept().
    cacheLimit_->setMaxLength(4);
    row->addWidget(cacheLimited_);
    row->addWidget(cacheLimit_);
    row->addWidget(new QLabel(QStringLiteral("MB (%1～%2)").arg(kMinCacheLimit).arg(kMaxCacheLimit), size));
    row->addStretch();
    sizeLayout->addWidget(cacheUnlimited_);
    sizeLayout->addLayout(row);
    layout->addWidget(size);
    auto* clearRow = new QHBoxLayout;
    clearCache_ = new QPushButton(QStringLiteral("キャッシュのクリア(&C)"), page);
    // Without a cache object the clear button stays disabled, so clearImageCache() is reached only
    // with a non-null imageCache_.
    clearCache_->setEnabled(imageCache_ != nullptr);
    clearRow->addWidget(clearCache_);
    clearRow->addStretch();
    layout->addLayout(clearRow);
    layout->addStretch();
    connect(clearCache_, &QPushButton::clicked, this, &TfrmEnvironment::clearImageCache);
    connect(cacheEnabled_, &QCheckBox::toggled, this, &TfrmEnvironment::updateEnabled);
    connect(cacheUnlimited_, &QRadioButton::toggled, this, &TfrmEnvironment::updateEnabled);
    return page;
}

void TfrmEnvironment::clearImageCache() {
    // Relies on the button being disabled when no cache was passed to the constructor.
    imageCache_->clear();
    userInterface().showMessage(QStringLiteral("キャッシュの内容をクリアしました"));
}

void TfrmEnvironment::load() {
    showHint_->setChecked(setting::read(setting::DefaultShowHint));
    // The stored value is clamped to a valid index: a stored 7 checks mode 2, and -1 checks mode
    // 0.
    banding_[std::clamp(setting::read(setting::Banding), 0, 2)]->setChecked(true);

    const QString cdPath = setting::read(setting::CDPath);
    // Items go in before the edit text. Adding items to an empty editable combo makes the first
    // item current and puts its text in the editor, so the stored path set afterwards wins. An
    // empty stored path then selects automatic search.
    cdPath_->addItems(cdPathHistory_->items());
    cdPath_->setEditText(cdPath);
    (cdPath.isEmpty() ? cdPathAutomatic_ : cdPathGiven_)->setChecked(true);

    cacheEnabled_->setChecked(setting::read(setting::CacheEnabl));
    const int limit = setting::read(setting::CacheLimit);
    (limit == 0 ? cacheUnlimited_ : cacheLimited_)->setChecked(true);
    // A limit of 0 means unlimited, and in that case the field stays empty instead of showing 0.
    if (limit != 0) cacheLimit_->setText(QString::number(limit));

    (setting::read(setting::ProxyUse) ? direct_ : useProxy_)->setChecked(true);
    // In the line above, a true ProxyUse setting checks the direct button, and accept() writes
    // direct_->isChecked() back under the same key. When neither address nor port is stored, the
    // system proxy is shown and remembered in proposedAddress_ and proposedPort_, so that accept()
    // can tell whether it was kept.
    QString address = setting::read(setting::ProxyAddress);
    QString port = setting::read(setting::ProxyPort);
    if (address.isEmpty() && port.isEmpty()) {
        if (const auto proposed = systemProxy()) {
            proposedAddress_ = address = proposed->host;
            proposedPort_ = port = QString::number(proposed->port);
        }
    }
    proxyAddress_->setText(address);
    proxyPort_->setText(port);
    useAccount_->setChecked(setting::read(setting::ProxyUseAccount));
    account_->setText(setting::read(setting::ProxyAccount));
    // The password is stored scrambled and is unscrambled here for display.
    password_->setText(readScrambledSetting(QString::fromLatin1(setting::ProxyPassword)));
    // Needed because setChecked() on a widget already in the requested state emits no toggled
    // signal, so the enabled states might otherwise never be set.
    updateEnabled();
}

void TfrmEnvironment::accept() {
    // Writes the index of the checked printing button. Exactly one is checked, since load() checks
    // one of the three exclusive buttons.
    for (int mode = 0; mode < 3; ++mode)
        if (banding_[mode]->isChecked()) setting::write(setting::Banding, mode);

    // Automatic search is stored as an empty path. A given but blank path is stored empty too, so
    // the next load() selects automatic.
    const QString cdPath = cdPathGiven_->isChecked() ? cdPath_->currentText().trimmed() : QString();
    setting::write(setting::CDPath, cdPath);
    if (!cdPath.isEmpty()) cdPathHistory_->add(cdPath);
    setting::write(setting::DefaultShowHint, showHint_->isChecked());

    setting::write(setting::CacheEnabl, cacheEnabled_->isChecked());
    if (cacheUnlimited_->isChecked()) {
        setting::write(setting::CacheLimit, 0);
    } else {
        bool isNumber = false;
        // An unparsable or out-of-range value writes nothing and keeps the previous limit. For
        // example, "abc" and "5" are ignored while "500" is stored.
        const int limit = cacheLimit_->text().trimmed().toInt(&isNumber);
        if (isNumber && limit >= kMinCacheLimit && limit <= kMaxCacheLimit) setting::write(setting::CacheLimit, limit);
    }

    const bool direct = direct_->isChecked();
    setting::write(setting::ProxyUse, direct);
    // The proxy fields are skipped only when direct connection is chosen and they still hold the
    // unedited system proposal, so an unused proposal is not saved. For example, a proposed host
    // and port left untouched with direct checked keeps ProxyAddress and ProxyPort empty, while
    // editing either field or choosing the proxy stores them. The comparison uses the untrimmed
    // text.
    const bool stillProposed = !proposedAddress_.isEmpty() && proxyAddress_->text() == proposedAddress_ &&
                               proxyPort_->text() == proposedPort_;
    if (!(stillProposed && direct)) {
        setting::write(setting::ProxyAddress, proxyAddress_->text().trimmed());
        setting::write(setting::ProxyPort, proxyPort_->text().trimmed());
    }
    setting::write(setting::ProxyUseAccount, useAccount_->isChecked());
    setting::write(setting::ProxyAccount, account_->text());
    writeScrambledSetting(QString::fromLatin1(setting::ProxyPassword), password_->text());
    // The dialog closes only after every setting has been written.
    QDialog::accept();
}

void TfrmEnvironment::browseCDPath() {
    FileQuestion question;
    question.kind = FileQuestion::Kind::Folder;
    question.title = QStringLiteral("データフォルダの選択");
    question.fileName = cdPath_->currentText();
    // A cancelled question returns nothing and leaves the path and buttons unchanged. A chosen
    // folder also switches to the given-folder option.
    if (const auto answer = userInterface().askFileName(question)) {
        cdPath_->setEditText(answer->fileName);
        cdPathGiven_->setChecked(true);
    }
}

void TfrmEnvironment::updateEnabled() {
    // The browse button is never disabled here. Choosing a folder through it enables the combo via
    // the given-folder toggle.
    cdPath_->setEnabled(cdPathGiven_->isChecked());
    const bool proxy = useProxy_->isChecked();
    proxyAddress_->setEnabled(proxy);
    proxyPort_->setEnabled(proxy);
    useAccount_->setEnabled(proxy);
    // The account fields need both the proxy option and the account checkbox.
    account_->setEnabled(proxy && useAccount_->isChecked());
    password_->setEnabled(proxy && useAccount_->isChecked());
    const bool cache = cacheEnabled_->isChecked();
    cacheUnlimited_->setEnabled(cache);
    cacheLimited_->setEnabled(cache);
    // The limit field also needs the limited option, not just an enabled cache.
    cacheLimit_->setEnabled(cache && !cacheUnlimited_->isChecked());
}

}  // namespace poremi
