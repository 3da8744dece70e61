/*
 * Walks the user through updating the paper database as a fixed sequence of stacked pages: ask
 * before connecting, fetch the descriptor, offer its release, download, merge, then finish. The
 * constructor builds every page once, and the member labels and bars that later steps write to are
 * created inside makePage, so they exist before any signal arrives. Signals from
 * PaperUpdateDownload drive the moves: checkFinished reaches checked, downloadFinished reaches
 * downloaded, and a successful download is merged into the database passed in. Without a network
 * object there is no download_, so the dialog opens on DisableConnect and proceed does nothing.
 * askPaperUpdaterUrl is a separate modal that edits the descriptor address.
 */
#include "paper/dialogs/paper_update_dialog.h"

#include "base/user_interface.h"
#include "paper/database/paper_database_startup.h"
#include "paper/update/paper_update_download.h"
#include "platform/network/network_access.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

// Word wrap lets long messages break inside the fixed-size page instead of widening the dialog.
QLabel* line(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

TfrmPaperUpdate::TfrmPaperUpdate(TPapersV2& papers, NetworkAccess* network, const QUrl& descriptorUrl, QWidget* parent)
    : QDialog(parent), papers_(papers), descriptorUrl_(descriptorUrl) {
    setObjectName(QStringLiteral("frmPaperUpdate"));
    setWindowTitle(QStringLiteral("用紙情報の自動更新"));
    // checked and downloaded read download_ without a null check; they are reached only through
    // these connections, which exist only when a download object was made.
    if (network) {
        download_ = std::make_unique<PaperUpdateDownload>(*network);
        connect(download_.get(), &PaperUpdateDownload::checkFinished, this, &TfrmPaperUpdate::checked);
        connect(download_.get(), &PaperUpdateDownload::downloadFinished, this, &TfrmPaperUpdate::downloaded);
    }
    const TPaperUpdate& installed = papers_.getUpdateInfo();
    auto* installedBox = new QFormLayout;
    installedBox->addRow(QStringLiteral("現在のパターン番号："), new QLabel(paperReleaseText(installed.pprNo()), this));
    installedBox->addRow(QStringLiteral("最終更新日："), new QLabel(paperReleaseDateText(installed.lastUpdate()), this));
    pages_ = new QStackedWidget(this);
    // Pages are added in enum order, so each Page value equals its index in pages_, which showPage
    // relies on when it calls setCurrentIndex; reordering the enum or this loop would show the
    // wrong page.
    for (int page = QueryConnect; page <= Finish; ++page) pages_->addWidget(makePage(Page(page)));
    auto* buttons = new QDialogButtonBox(this);
    proceed_ = buttons->addButton(QStringLiteral("接続"), QDialogButtonBox::ActionRole);
    proceed_->setObjectName(QStringLiteral("Proceed"));
    cancel_ = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel_->setObjectName(QStringLiteral("Cancel"));
    connect(proceed_, &QPushButton::clicked, this, &TfrmPaperUpdate::proceed);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmPaperUpdate::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(installedBox);
    layout->addWidget(pages_, 1);
    layout->addWidget(buttons);
    resize(440, 280);
    // Passing no network lands on DisableConnect, where showPage disables the proceed button.
    showPage(download_ ? QueryConnect : DisableConnect);
}

TfrmPaperUpdate::~TfrmPaperUpdate() = default;

QWidget* TfrmPaperUpdate::makePage(Page page) {
    auto* widget = new QWidget(this);
    auto* layout = new QVBoxLayout(widget);
    switch (page) {
    case QueryConnect:
        layout->addWidget(line(QStringLiteral("インターネットに接続してよろしいですか？"), widget));
        break;
    case DisableConnect:
        layout->addWidget(line(QStringLiteral("現在の環境では、インターネットに接続できません。"), widget));
        break;
    case ConnectionFailure:
        layout->addWidget(line(QStringLiteral("アップデートファイルの取得に失敗しました"), widget));
        status_ = line(QString(), widget);
        status_->setObjectName(QStringLiteral("FailureReason"));
        layout->addWidget(status_);
        break;
    case Connecting:
        layout->addWidget(line(QStringLiteral("更新情報を取得中..."), widget));
        break;
    case QueryUpdate: {
        auto* form = new QFormLayout;
        offeredRelease_ = new QLabel(widget);
        offeredDate_ = new QLabel(widget);
        form->addRow(QStringLiteral("最新のパターン番号："), offeredRelease_);
        form->addRow(QStringLiteral("最新のファイル日付："), offeredDate_);
        layout->addLayout(form);
        question_ = line(QString(), widget);
        question_->setObjectName(QStringLiteral("Question"));
        layout->addWidget(question_);
        break;
    }
    case DownLoading: {
        layout->addWidget(line(QStringLiteral("インターネットに接続中..."), widget));
        auto* row = new QFormLayout;
        received_ = new QLabel(QStringLiteral("0/0"), widget);
        row->addRow(QStringLiteral("ダウンロード状況："), received_);
        layout->addLayout(row);
        downloadProgress_ = new QProgressBar(widget);
        layout->addWidget(downloadProgress_);
        auto* transfer = line(QString(), widget);
        transfer->setObjectName(QStringLiteral("Transfer"));
        layout->addWidget(transfer);
        if (download_) {
            // Progress is a rounded percentage on the bar's default 0–100 range, e.g. 1234 of 5000
            // bytes gives 1234000/5000 = 246, +5 = 251, /10 = 25. An unknown or non-positive total
            // shows 0 both on the bar and as the total in the text.
            connect(download_.get(), &PaperUpdateDownload::received, transfer, [this](qint64 bytes, qint64 total) {
                received_->setText(QStringLiteral("%1/%2").arg(bytes).arg(std::max<qint64>(total, 0)));
                downloadProgress_->setValue(total > 0 ? int((bytes * 1000 / total + 5) / 10) : 0);
            });
            // Both lambdas use transfer as their context, so the connections end when the page
            // widget is destroyed.
            connect(download_.get(), &PaperUpdateDownload::stageChanged, transfer, [transfer](int stage) {
                transfer->setText(stage == HttpCall::Connecting  ? QStringLiteral("接続開始")
                                  : stage == HttpCall::Receiving ? QStringLiteral("受信中...")
                                                                 : QString());
            });
        }
        break;
    }
    case Merging:
        layout->addWidget(line(QStringLiteral("用紙情報更新中..."), widget));
        mergeProgress_ = new QProgressBar(widget);
        layout->addWidget(mergeProgress_);
        break;
    case Finish:
        layout->addWidget(line(QStringLiteral("更新処理を終了しました"), widget));
        break;
    }
    layout->addStretch(1);
    return widget;
}

void TfrmPaperUpdate::showPage(Page page) {
    page_ = page;
    pages_->setCurrentIndex(page);
    const bool transferring = page == Connecting || page == DownLoading;
    // Proceed is hidden while a transfer runs, during merging and on Finish; on every other page
    // it is visible, and it is enabled everywhere except DisableConnect.
    proceed_->setVisible(page != Merging && page != Finish && !transferring);
    proceed_->setEnabled(page != DisableConnect);
    proceed_->setText(page == ConnectionFailure ? QStringLiteral("再接続") : page == QueryUpdate ? QStringLiteral("更新") : QStringLiteral("接続"));
    cancel_->setVisible(page != Merging);
    cancel_->setText(page == Finish ? QStringLiteral("閉じる") : QStringLiteral("キャンセル"));
}

void TfrmPaperUpdate::proceed() {
    // Clicks are ignored without a network or while a check or download is still running.
    if (!download_ || download_->isBusy()) return;
    if (page_ == QueryConnect || page_ == ConnectionFailure) {
        showPage(Connecting);
        download_->check(descriptorUrl_);
    } else if (page_ == QueryUpdate && proceed_->isEnabled()) {
        received_->setText(QStringLiteral("0/0"));
        downloadProgress_->setValue(0);
        showPage(DownLoading);
        download_->download();
    }
}

void TfrmPaperUpdate::checked(bool offered) {
    if (!offered) {
        status_->setText(download_->error());
        return showPage(ConnectionFailure);
    }
    const UpdateDescriptor& descriptor = download_->descriptor();
    offeredRelease_->setText(paperReleaseText(descriptor.release));
    offeredDate_->setText(paperReleaseDateText(descriptor.date));
    // An offer counts as new only when both the release number and the date are nonzero.
    const bool news = descriptor.release != 0 && descriptor.date != 0;
    question_->setText(news ? QStringLiteral("更新しますか？") : QStringLiteral("新しい更新情報はありません"));
    showPage(QueryUpdate);
    // This must come after showPage, because showPage enables the button on QueryUpdate.
    proceed_->setEnabled(news);
}

void TfrmPaperUpdate::downloaded(bool ok) {
    if (!ok) {
        status_->setText(download_->error());
        return showPage(ConnectionFailure);
    }
    merge();
}

void TfrmPaperUpdate::merge() {
    showPage(Merging);
    try {
        const auto update = openPaperDatabase(download_->downloadedFile(), true);
        // processEvents keeps the bar repainting but excludes user input, so no click can re-enter
        // proceed or reject during the merge.
        mergeSystemPapers(papers_, *update, [this](int number, int count) {
            mergeProgress_->setRange(0, count);
            mergeProgress_->setValue(number);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const Exception& error) {
        // With download_ gone, proceed returns at once on the ConnectionFailure page.
        download_ = nullptr;  // the downloaded file goes with it
        userInterface().showMessage(error.message());
        status_->setText(error.message());
        return showPage(ConnectionFailure);
    }
    // Success releases the download, shows Finish and its message, then accept closes the dialog
    // with Accepted.
    download_.reset();
    showPage(Finish);
    userInterface().showMessage(QStringLiteral("用紙情報のアップデートが正常に終了しました。"));
    accept();
}

void TfrmPaperUpdate::reject() {
    // Cancel is ignored while the database is being merged, and the Cancel button is hidden on
    // that page.
    if (page_ == Merging) return;
    // During a transfer, Cancel only asks; whether the answer is yes or no, the dialog stays open,
    // and only an idle Cancel closes it.
    if (download_ && download_->isBusy()) {
        const int answer = userInterface().messageBox(windowTitle(), QStringLiteral("中断しますか？"),
                                                      {MessageButton::Yes, MessageButton::No}, 0, 1);
        if (answer == mrYes) download_->abort();
        return;
    }
    QDialog::reject();
}

std::optional<QString> askPaperUpdaterUrl(const QString& url, QWidget* parent) {
    QDialog ask(parent);
    ask.setObjectName(QStringLiteral("frmPaperUpdaterUrl"));
    ask.setWindowTitle(QStringLiteral("用紙情報アップデートファイルのURLの変更"));
    auto* edit = new QLineEdit(url, &ask);
    edit->setMinimumWidth(420);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("URL:"), edit);
    auto* buttons = new QDialogButtonBox(&ask);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &ask, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
    auto* layout = new QVBoxLayout(&ask);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // A cancelled dialog gives nullopt, while an accepted one gives the trimmed text, which can be
    // empty.
    if (ask.exec() != QDialog::Accepted) return std::nullopt;
    return edit->text().trimmed();
}

}  // namespace poremi
