#pragma once
// Scanners through SANE: the devices the installed backends offer, one device opened with its
// options (read, set, their constraints), and a scan of one image, which another thread may
// cancel. Every call may block for seconds (network backends, a moving carriage), so the
// program makes them on the scanner thread (scanner_thread.h) of its scanner helper process.
//
// SANE's own failures become ScannerError with "SANE ERROR : <status text>".

#include "base/error.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QImage>
#include <atomic>

namespace poremi {

class ScannerError : public Exception {
public:
    using Exception::Exception;
};

struct ScannerDevice {
    QString name;  // what opening takes, "test:0"
    QString vendor;
    QString model;
    QString type;
    // "Vendor Model (name)" for the device list.
    QString caption() const;
};

// One option of an open device, as the options dialog shows it.
struct ScannerOption {
    enum class Kind { Bool, Int, Fixed, String, Button, Group };
    enum class Unit { None, Pixel, Bit, Millimetre, Dpi, Percent, Microsecond };

    int index = 0;
    QString name;
    QString title;
    Kind kind = Kind::Int;
    Unit unit = Unit::None;
    bool active = false;
    bool settable = false;
    int valueCount = 1;  // words of an Int or Fixed option; only single values are offered
    // The constraint: a range, a list of numbers, or a list of texts.
    bool hasRange = false;
    double minimum = 0;
    double maximum = 0;
    double step = 0;
    QList<double> numbers;
    QStringList texts;
    // Bool as bool, Int and Fixed as double, String as QString; invalid for the others.
    QVariant value;
};

// The well-known option names.
namespace scanner_option {
inline const QString kMode = QStringLiteral("mode");
inline const QString kResolution = QStringLiteral("resolution");
inline const QString kPreview = QStringLiteral("preview");
inline const QString kLeft = QStringLiteral("tl-x");
inline const QString kTop = QStringLiteral("tl-y");
inline const QString kRight = QStringLiteral("br-x");
inline const QString kBottom = QStringLiteral("br-y");
}  // namespace scanner_option

class Scanner {
public:
    // SANE is initialised on first use and stays so until the process ends.
    static QList<ScannerDevice> devices();

    explicit Scanner(const QString& deviceName);
    ~Scanner();
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    const QString& deviceName() const { return name_; }
    // Read anew after every change, since one option may change others.
    QList<ScannerOption> options() const;
    // The value the device took (it may round); throws for an unknown or inactive option.
    QVariant setOption(const QString& name, const QVariant& value);

    // One image; a null image when cancelled was set (before or while it runs, then with
    // cancel()). Samples deeper than 8 bits are reduced to 8; line art is black on white.
    QImage scan(const std::atomic<bool>& cancelled);
    // From any thread: makes the device give up the scan in progress as soon as it can.
    void cancel();

    // The largest image a scan accepts: beyond it, a device that lies about its size is refused.
    static constexpr qint64 kMaxPixels = qint64(20000) * 20000;

private:
    int optionIndex(const QString& name) const;

    QString name_;
    void* handle_ = nullptr;
};

}  // namespace poremi
