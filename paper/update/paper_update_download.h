#pragma once
// Updating the paper database over HTTP: the release descriptor (".vup": a magic line, the
// release number and date, the paper file's name beside it), the paper file's download (a
// paper database, or one in the compressed stream form), checked to open as a paper database
// before anything is merged (mergeSystemPapers of the paper database then keeps every user paper).

#include "paper/database/papers.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryFile>
#include <QtCore/QUrl>
#include <memory>
#include <optional>

namespace poremi {

class HttpCall;
class NetworkAccess;

// The project's own release location; the README names it.
inline const QUrl kBuiltInPaperUpdaterUrl{QStringLiteral("https://poremi.example.org/updater/Poremi/ppr/fromPTN8/Tarvel.vup")};
// Neither the download nor the database it holds may be larger.
inline constexpr qint64 kMaxPaperUpdateBytes = 64LL << 20;

struct UpdateDescriptor {
    int release = 0;
    double date = 0;  // days since 30 December 1899; 0 when unknown
    QString paperFile;
};

// A release as it is shown: at least four digits.
QString paperReleaseText(int release);
// "2026年12月1日", or "未更新" for no date.
QString paperReleaseDateText(double date);

// The fields of the descriptor's second line: separated by commas and unquoted blanks, a field
// in double quotes may hold both (a doubled quote stands for one).
QStringList descriptorFields(const QString& line);
// "2003/04/15 10:20:30" and the like; 0 for a date or time that does not exist.
double releaseDate(const QString& text);
// None unless the text is exactly three lines with the magic first.
std::optional<UpdateDescriptor> parseUpdateDescriptor(const QByteArray& bytes);
// The paper file beside the descriptor.
QUrl paperFileUrl(const QUrl& descriptorUrl, const QString& paperFile);

class PaperUpdateDownload : public QObject {
    Q_OBJECT
public:
    explicit PaperUpdateDownload(NetworkAccess& network, QObject* parent = nullptr);
    ~PaperUpdateDownload() override;

    // Fetches and reads the descriptor; checkFinished tells whether it offers a release.
    void check(const QUrl& descriptorUrl);
    const UpdateDescriptor& descriptor() const { return descriptor_; }
    QUrl paperUrl() const { return paperUrl_; }

    // After a check: fetches the paper file into a temporary database that opens as one;
    // downloadFinished tells whether it did.
    void download();
    // The downloaded database, removed with this object.
    QString downloadedFile() const { return database_ ? database_->fileName() : QString(); }

    void abort();
    bool isBusy() const;
    // Why the last step failed, in the user's words.
    const QString& error() const { return error_; }

signals:
    void stageChanged(int stage);  // HttpCall::Stage
    void received(qint64 bytes, qint64 total);
    void checkFinished(bool offered);
    void downloadFinished(bool ok);

private:
    void fetch(const QUrl& url, qint64 maxBytes, void (PaperUpdateDownload::*answered)(const QByteArray&));
    void descriptorArrived(const QByteArray& bytes);
    void paperFileArrived(const QByteArray& bytes);
    void failed(const QString& error);

    NetworkAccess& network_;
    QPointer<HttpCall> call_;
    bool checking_ = false;
    UpdateDescriptor descriptor_;
    QUrl paperUrl_;
    std::unique_ptr<QTemporaryFile> database_;
    QString error_;
};

}  // namespace poremi
