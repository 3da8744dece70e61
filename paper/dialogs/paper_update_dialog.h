#pragma once
// "用紙情報の自動更新": asks before connecting, shows the installed release beside the one the
// server offers, downloads it with its progress and merges its papers into the database, and
// "用紙情報アップデートファイルのURLの変更", the address of the offer.

#include <QtCore/QUrl>
#include <QtWidgets/QDialog>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace poremi {

class NetworkAccess;
class PaperUpdateDownload;
class TPapersV2;

class TfrmPaperUpdate : public QDialog {
    Q_OBJECT
public:
    enum Page { QueryConnect, DisableConnect, ConnectionFailure, Connecting, QueryUpdate, DownLoading, Merging, Finish };

    // Without a network there is nothing to connect with.
    TfrmPaperUpdate(TPapersV2& papers, NetworkAccess* network, const QUrl& descriptorUrl, QWidget* parent = nullptr);
    ~TfrmPaperUpdate() override;

    Page page() const { return page_; }
    // The page with its buttons; the steps move through them.
    void showPage(Page page);
    // "接続", "再接続" and "更新": the step the page offers.
    void proceed();
    // Cancel: while a transfer runs, asks "中断しますか？" and stops it.
    void reject() override;

private:
    void checked(bool offered);
    void downloaded(bool ok);
    void merge();
    QWidget* makePage(Page page);

    TPapersV2& papers_;
    std::unique_ptr<PaperUpdateDownload> download_;
    QUrl descriptorUrl_;
    Page page_ = QueryConnect;
    QStackedWidget* pages_;
    QPushButton* proceed_;
    QPushButton* cancel_;
    QLabel* offeredRelease_ = nullptr;
    QLabel* offeredDate_ = nullptr;
    QLabel* question_ = nullptr;
    QLabel* received_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* downloadProgress_ = nullptr;
    QProgressBar* mergeProgress_ = nullptr;
};

// "用紙情報アップデートファイルのURLの変更": the edited address, or none when cancelled.
std::optional<QString> askPaperUpdaterUrl(const QString& url, QWidget* parent);

}  // namespace poremi
