/*
 * Fetches a three-line release descriptor over HTTP and reads its release number, date and paper
 * file name. It then fetches that file from the descriptor's folder and unpacks it unless it is a
 * plain ".ppr". The result is written to a temporary file under the cache location and kept only
 * if it opens as a paper database with papers. PaperUpdateDownload runs one call at a time, and
 * download does nothing until a check has succeeded. checking_ decides which finished signal a
 * failure emits, and every failure drops the downloaded file and leaves its reason in error_.
 */
#include "paper/update/paper_update_download.h"

#include "base/datetime.h"
#include "base/text_file_encoding.h"
#include "document/container/zlib_stream.h"
#include "paper/database/paper_database_startup.h"
#include "paper/paper_info.h"
#include "platform/network/network_access.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QtEndian>

namespace poremi {
namespace {

const QString kMagic = QStringLiteral("ZORVATECH VERSION UP FILE");
const QString kNotAPaperFile = QStringLiteral("ダウンロードした用紙情報ファイルが正しくありません");

// Control characters, the space and the ideographic space all count as blanks.
bool isBlank(QChar c) { return c.unicode() <= 32 || c.unicode() == 0x3000; }

// Lines as a string list splits them: a final line break ends the last line.
QStringList textLines(const QString& text) {
    // "a\r\nb\r\n" gives ["a", "b"], and empty lines in the middle stay.
    QStringList lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Text that is not wholly a number, such as "12x" or an empty string, gives 0.
int numberOr0(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

// 7 gives "0007", while 12345 keeps all five digits.
QString paperReleaseText(int release) { return QStringLiteral("%1").arg(release, 4, 10, QLatin1Char('0')); }

QString paperReleaseDateText(double date) {
    if (date == 0) return QStringLiteral("未更新");
    const QDate day = fromDateTimeValue(date).date();
    return QStringLiteral("%1年%2月%3日").arg(day.year()).arg(day.month()).arg(day.day());
}

QStringList descriptorFields(const QString& line) {
    QStringList fields;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < line.size() && line[i] != QLatin1Char(',') && isBlank(line[i])) ++i;
    };
    // Blanks are skipped up to a comma but never past it, so the comma still separates fields.
    skipBlanks();
    // `12, "a,""b"" c" ,x` gives 12, then `a,"b" c` with its comma, doubled quote and blank kept,
    // then x. A line that starts with a comma yields an empty first field.
    while (i < line.size()) {
        QString field;
        if (line[i] == QLatin1Char('"')) {
            for (++i; i < line.size(); ++i) {
                if (line[i] != QLatin1Char('"')) {
                    field.append(line[i]);
                } else if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    field.append(line[++i]);
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            while (i < line.size() && line[i] != QLatin1Char(',') && !isBlank(line[i])) field.append(line[i++]);
        }
        fields.append(field);
        skipBlanks();
        if (i < line.size() && line[i] == QLatin1Char(',')) {
            ++i;
            skipBlanks();
            // A trailing comma adds one more, empty field, so "a," gives "a" and "".
            if (i == line.size()) fields.append(QString());
        }
    }
    return fields;
}

double releaseDate(const QString& text) {
    QStringList tokens;
    // Each run of digits is one token and every other non-blank character is a token of its own.
    // So "2003/04/15 10:20:30" gives 2003 / 04 / 15 10 : 20 : 30, and the separators themselves
    // are never checked.
    for (qsizetype i = 0; i < text.size();) {
        if (isBlank(text[i])) {
            ++i;
        } else if (text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
            const qsizetype start = i;
            while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) ++i;
            tokens.append(text.mid(start, i - start));
        } else {
            tokens.append(text.mid(i++, 1));
        }
    }
    // year / month / day hour : minute : second
    const QDate date(numberOr0(tokens.value(0)), numberOr0(tokens.value(2)), numberOr0(tokens.value(4)));
    // Missing time tokens become 0, so a date alone gives midnight of that day.
    const QTime time(numberOr0(tokens.value(5)), numberOr0(tokens.value(7)), numberOr0(tokens.value(9)));
    // A day that does not exist, such as 2003/02/30, fails QDate and gives 0, the same as no date.
    if (!date.isValid() || !time.isValid()) return 0;
    return joinDateTimeValue(date, time);
}

std::optional<UpdateDescriptor> parseUpdateDescriptor(const QByteArray& bytes) {
    const QStringList lines = textLines(decodeTextFile(bytes).text);
    // textLines drops one final empty line, so a file ending in a line break still counts as three
    // lines.
    if (lines.size() != 3 || lines[0].compare(kMagic, Qt::CaseInsensitive) != 0) return std::nullopt;
    const QStringList fields = descriptorFields(lines[1]);
    UpdateDescriptor descriptor;
    // An unreadable release or date becomes 0 rather than rejecting the descriptor; only an empty
    // file name rejects it.
    descriptor.release = numberOr0(fields.value(0));
    descriptor.date = releaseDate(fields.value(1));
    descriptor.paperFile = lines[2].trimmed();
    if (descriptor.paperFile.isEmpty()) return std::nullopt;
    return descriptor;
}

QUrl paperFileUrl(const QUrl& descriptorUrl, const QString& paperFile) {
    QUrl url = descriptorUrl;
    url.setQuery(QString());
    url.setFragment(QString());
    const QString path = url.path();
    // The query and fragment are dropped and the last path segment is replaced: "/a/b/x.vup" with
    // "p.ppr" becomes "/a/b/p.ppr". A path without a slash becomes just the name.
    url.setPath(path.left(path.lastIndexOf(QLatin1Char('/')) + 1) + paperFile);
    return url;
}

PaperUpdateDownload::PaperUpdateDownload(NetworkAccess& network, QObject* parent) : QObject(parent), network_(network) {}

PaperUpdateDownload::~PaperUpdateDownload() { delete call_; }

void PaperUpdateDownload::fetch(const QUrl& url, qint64 maxBytes, void (PaperUpdateDownload::*answered)(const QByteArray&)) {
    error_.clear();
    HttpLimits limits;
    limits.maxBytes = maxBytes;
    call_ = network_.get(url, limits);
    connect(call_, &HttpCall::stageChanged, this, &PaperUpdateDownload::stageChanged);
    connect(call_, &HttpCall::received, this, &PaperUpdateDownload::received);
    connect(call_, &HttpCall::finished, this, [this, answered] {
        // The result is read before the call is scheduled for deletion. call_ is cleared before
        // any signal goes out, so a handler may start the next step at once.
        const HttpResult result = call_->result();
        call_->deleteLater();
        call_ = nullptr;
        if (!result.answered()) return failed(result.reason);
        if (result.status != 200) return failed(QStringLiteral("サーバーのエラー (%1)").arg(result.status));
        (this->*answered)(result.body);
    });
}

void PaperUpdateDownload::failed(const QString& error) {
    error_ = error;
    // The temporary database goes too, so downloadedFile is empty after any failure.
    database_.reset();
    if (checking_) {
        checking_ = false;
        emit checkFinished(false);
    } else {
        emit downloadFinished(false);
    }
}

void PaperUpdateDownload::check(const QUrl& descriptorUrl) {
    if (call_) return;
    checking_ = true;
    descriptor_ = {};
    database_.reset();
    // paperUrl_ holds the descriptor's own URL until the answer turns it into the paper file's
    // URL.
    paperUrl_ = descriptorUrl;
    fetch(descriptorUrl, HttpLimits::kTextBytes, &PaperUpdateDownload::descriptorArrived);
}

void PaperUpdateDownload::descriptorArrived(const QByteArray& bytes) {
    const std::optional<UpdateDescriptor> descriptor = parseUpdateDescriptor(bytes);
    if (!descriptor) return failed(QStringLiteral("アップデートファイルが正しくありません"));
    descriptor_ = *descriptor;
    paperUrl_ = paperFileUrl(paperUrl_, descriptor_.paperFile);
    // checking_ is cleared before the signal, so a failure in the download that follows emits
    // downloadFinished.
    checking_ = false;
    emit checkFinished(true);
}

void PaperUpdateDownload::download() {
    // A failed check leaves the descriptor without a file name, so this returns at once until a
    // check succeeds.
    if (call_ || !paperUrl_.isValid() || descriptor_.paperFile.isEmpty()) return;
    fetch(paperUrl_, kMaxPaperUpdateBytes, &PaperUpdateDownload::paperFileArrived);
}

void PaperUpdateDownload::paperFileArrived(const QByteArray& bytes) {
    QByteArray database = bytes;
    // Any other name means the compressed stream form. Its stated length is checked against
    // kMaxPaperUpdateBytes before unpacking, so the unpacked bytes stay within the same limit as
    // the download.
    if (!descriptor_.paperFile.endsWith(QLatin1String(".ppr"), Qt::CaseInsensitive)) {
        if (!IsCompressedBytes(bytes)) return failed(kNotAPaperFile);
        const quint32 length = qFromLittleEndian<quint32>(bytes.constData() + kCompressSignatureSize);
        if (length > kMaxPaperUpdateBytes) return failed(QStringLiteral("用紙情報ファイルが大きすぎます"));
        try {
            database = DecompressBytes(bytes);
        } catch (const Exception&) {
            return failed(kNotAPaperFile);
        }
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(folder);
    // Qt replaces XXXXXX with a unique part. The file is flushed and closed before it is opened
    // again by name.
    database_ = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/PPRXXXXXX.ppr"));
    if (!database_->open() || database_->write(database) != database.size() || !database_->flush()) {
        return failed(QStringLiteral("一時ファイルを作成できません"));
    }
    database_->close();
    try {
        // The database is opened only to show that it holds at least one paper; any exception
        // counts as not a paper file.
        const auto opened = openPaperDatabase(database_->fileName(), true);
        if (opened->getPaperCount() == 0) return failed(kNotAPaperFile);
    } catch (const std::exception&) {
        return failed(kNotAPaperFile);
    }
    emit downloadFinished(true);
}

bool PaperUpdateDownload::isBusy() const { return !call_.isNull(); }

void PaperUpdateDownload::abort() {
    if (call_) call_->cancel();
}

}  // namespace poremi
