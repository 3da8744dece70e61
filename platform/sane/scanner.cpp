/*
 * Wraps the SANE C interface: SANE is initialised once, devices are listed, a device is opened
 * into an opaque handle, its option descriptors are read into ScannerOption values, and a set
 * value is first moved onto the option's constraint. Every failing SANE status is thrown as
 * ScannerError through throwSaneError. setOption finds the option by name through a full options()
 * read, then sets the value and reads it back. scan runs sane_start, sane_get_parameters and
 * sane_read once per frame, feeds ScanImageBuilder, and ends with sane_cancel on every path.
 */
#include "platform/sane/scanner.h"

#include "platform/sane/sane_status.h"
#include "platform/sane/scan_image_builder.h"

#include <QtCore/QByteArray>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sane/sane.h>
#include <vector>

namespace poremi {
namespace {

QString saneText(SANE_String_Const text) { return text ? QString::fromUtf8(text) : QString(); }

[[noreturn]] void fail(SANE_Status status) { throwSaneError(status); }

void check(SANE_Status status) {
    if (status != SANE_STATUS_GOOD) fail(status);
}

void ensureInitialized() {
    // A function-local static is initialised once even under concurrent calls; if sane_init fails,
    // the exception leaves it uninitialised and the next call tries again.
    static const bool initialized = [] {
        SANE_Int version = 0;
        // Left initialised for the process: the backends go with it, and the next acquisition
        // is spared the slow search for devices.
        check(sane_init(&version, nullptr));
        return true;
    }();
    (void)initialized;
}

SANE_Handle handleOf(void* handle) { return static_cast<SANE_Handle>(handle); }

// Any other type, SANE_TYPE_GROUP among them, becomes Group.
ScannerOption::Kind kindOf(SANE_Value_Type type) {
    switch (type) {
    case SANE_TYPE_BOOL:
        return ScannerOption::Kind::Bool;
    case SANE_TYPE_INT:
        return ScannerOption::Kind::Int;
    case SANE_TYPE_FIXED:
        return ScannerOption::Kind::Fixed;
    case SANE_TYPE_STRING:
        return ScannerOption::Kind::String;
    case SANE_TYPE_BUTTON:
        return ScannerOption::Kind::Button;
    default:
        return ScannerOption::Kind::Group;
    }
}

ScannerOption::Unit unitOf(SANE_Unit unit) {
    switch (unit) {
    case SANE_UNIT_PIXEL:
        return ScannerOption::Unit::Pixel;
    case SANE_UNIT_BIT:
        return ScannerOption::Unit::Bit;
    case SANE_UNIT_MM:
        return ScannerOption::Unit::Millimetre;
    case SANE_UNIT_DPI:
        return ScannerOption::Unit::Dpi;
    case SANE_UNIT_PERCENT:
        return ScannerOption::Unit::Percent;
    case SANE_UNIT_MICROSECOND:
        return ScannerOption::Unit::Microsecond;
    default:
        return ScannerOption::Unit::None;
    }
}

// Fixed words carry 16 fractional bits, so a word of 98304 reads as 1.5.
double numberOf(SANE_Word word, SANE_Value_Type type) { return type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : double(word); }

// A whole buffer of the option's size, so that a backend writing its full size never overruns.
std::vector<SANE_Word> valueBuffer(const SANE_Option_Descriptor& descriptor) {
    // At least one word, rounded up, plus one zeroed word: a size of 4 gives 2 words and a size of
    // 10 gives 4, so a string filled to its size still has a terminator after it.
    return std::vector<SANE_Word>(std::size_t(std::max<SANE_Int>(descriptor.size, 1) + 3) / sizeof(SANE_Word) + 1, 0);
}

QVariant valueOf(const SANE_Option_Descriptor& descriptor, const std::vector<SANE_Word>& buffer) {
    switch (descriptor.type) {
    case SANE_TYPE_BOOL:
        return bool(buffer[0]);
    case SANE_TYPE_INT:
    case SANE_TYPE_FIXED:
        return numberOf(buffer[0], descriptor.type);
    case SANE_TYPE_STRING: {
        const char* text = reinterpret_cast<const char*>(buffer.data());
        // strnlen stops at the option's size, so a backend that leaves out the terminator is still
        // read within bounds.
        return QString::fromUtf8(text, qsizetype(strnlen(text, std::size_t(descriptor.size))));
    }
    default:
        return {};
    }
}

// The value the constraint allows nearest to number: backends may refuse one between steps.
double constrained(const SANE_Option_Descriptor& descriptor, double number) {
    if (descriptor.constraint_type == SANE_CONSTRAINT_RANGE && descriptor.constraint.range) {
        const double minimum = numberOf(descriptor.constraint.range->min, descriptor.type);
        const double maximum = numberOf(descriptor.constraint.range->max, descriptor.type);
        const double step = numberOf(descriptor.constraint.range->quant, descriptor.type);
        number = std::clamp(number, minimum, maximum);
        // Example: range 75 to 1200, step 25, asked 610: (610 − 75) / 25 = 21.4 rounds to 21,
        // giving 600. The min keeps a rounded-up value from passing the maximum.
        if (step > 0) number = std::min(maximum, minimum + std::nearbyint((number - minimum) / step) * step);
    } else if (descriptor.constraint_type == SANE_CONSTRAINT_WORD_LIST && descriptor.constraint.word_list &&
               descriptor.constraint.word_list[0] > 0) {
        const SANE_Word* words = descriptor.constraint.word_list;
        // word_list[0] is the count and the words follow it. The strict comparison keeps the
        // earlier word on a tie, so with 100, 200, 300 and 250 asked, 200 is chosen.
        double nearest = numberOf(words[1], descriptor.type);
        for (int w = 2; w <= words[0]; ++w) {
            const double candidate = numberOf(words[w], descriptor.type);
            if (std::abs(candidate - number) < std::abs(nearest - number)) nearest = candidate;
        }
        number = nearest;
    }
    return number;
}

}  // namespace

void throwSaneError(int status) {
    // sane_strstatus gives SANE's own text for the status; a null text becomes an empty string.
    throw ScannerError(QStringLiteral("SANE ERROR : %1").arg(saneText(sane_strstatus(SANE_Status(status)))));
}

QString ScannerDevice::caption() const {
    // An empty vendor and model leave only the device name; otherwise the result reads "Vendor
    // Model (name)", or "Model (name)" when the vendor is empty.
    const QString product = QStringLiteral("%1 %2").arg(vendor, model).trimmed();
    return product.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(product, name);
}

QList<ScannerDevice> Scanner::devices() {
    ensureInitialized();
    const SANE_Device** list = nullptr;
    // SANE_FALSE asks for network devices as well as local ones; the list belongs to SANE and is
    // copied into QStrings here, up to its null entry.
    check(sane_get_devices(&list, SANE_FALSE));
    QList<ScannerDevice> devices;
    for (int i = 0; list && list[i]; ++i)
        devices.append({saneText(list[i]->name), saneText(list[i]->vendor), saneText(list[i]->model), saneText(list[i]->type)});
    return devices;
}

Scanner::Scanner(const QString& deviceName) : name_(deviceName) {
    ensureInitialized();
    SANE_Handle handle = nullptr;
    check(sane_open(deviceName.toUtf8().constData(), &handle));
    // The handle is stored only once sane_open succeeded; a failure throws from the constructor,
    // so the destructor never runs for it.
    handle_ = handle;
}

Scanner::~Scanner() { sane_close(handleOf(handle_)); }

QList<ScannerOption> Scanner::options() const {
    SANE_Int count = 0;
    // Option 0 holds the number of options, itself included, so the real options are 1 to count −
    // 1.
    check(sane_control_option(handleOf(handle_), 0, SANE_ACTION_GET_VALUE, &count, nullptr));
    QList<ScannerOption> options;
    for (int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* descriptor = sane_get_option_descriptor(handleOf(handle_), i);
        if (!descriptor) continue;
        ScannerOption option;
        option.index = i;
        option.name = saneText(descriptor->name);
        option.title = saneText(descriptor->title);
        option.kind = kindOf(descriptor->type);
        option.unit = unitOf(descriptor->unit);
        option.active = SANE_OPTION_IS_ACTIVE(descriptor->cap);
        option.settable = SANE_OPTION_IS_SETTABLE(descriptor->cap);
        if (descriptor->type == SANE_TYPE_INT || descriptor->type == SANE_TYPE_FIXED)
            option.valueCount = std::max<int>(1, descriptor->size / int(sizeof(SANE_Word)));
        if (descriptor->constraint_type == SANE_CONSTRAINT_RANGE && descriptor->constraint.range) {
            option.hasRange = true;
            option.minimum = numberOf(descriptor->constraint.range->min, descriptor->type);
            option.maximum = numberOf(descriptor->constraint.range->max, descriptor->type);
            option.step = numberOf(descriptor->constraint.range->quant, descriptor->type);
        } else if (descriptor->constraint_type == SANE_CONSTRAINT_WORD_LIST && descriptor->constraint.word_list) {
            const SANE_Word* words = descriptor->constraint.word_list;
            for (int w = 1; w <= words[0]; ++w) option.numbers.append(numberOf(words[w], descriptor->type));
        } else if (descriptor->constraint_type == SANE_CONSTRAINT_STRING_LIST && descriptor->constraint.string_list) {
            for (int s = 0; descriptor->constraint.string_list[s]; ++s) option.texts.append(saneText(descriptor->constraint.string_list[s]));
        }
        // Inactive options, buttons and groups carry no value. A value the backend refuses to read
        // leaves value invalid instead of failing the whole list.
        if (option.active && option.kind != ScannerOption::Kind::Button && option.kind != ScannerOption::Kind::Group) {
            std::vector<SANE_Word> buffer = valueBuffer(*descriptor);
            if (sane_control_option(handleOf(handle_), i, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) == SANE_STATUS_GOOD)
                option.value = valueOf(*descriptor, buffer);
        }
        options.append(option);
    }
    return options;
}

int Scanner::optionIndex(const QString& name) const {
    for (const ScannerOption& option : options())
        if (option.name == name) return option.index;
    return -1;
}

QVariant Scanner::setOption(const QString& name, const QVariant& value) {
    // optionIndex reads every option with its value, so each setOption costs a full options()
    // pass.
    const int index = optionIndex(name);
    const SANE_Option_Descriptor* descriptor = index > 0 ? sane_get_option_descriptor(handleOf(handle_), index) : nullptr;
    // An unknown name gives -1, which fails here with SANE_STATUS_INVAL.
    if (!descriptor || !SANE_OPTION_IS_ACTIVE(descriptor->cap) || !SANE_OPTION_IS_SETTABLE(descriptor->cap)) fail(SANE_STATUS_INVAL);
    std::vector<SANE_Word> buffer = valueBuffer(*descriptor);
    switch (descriptor->type) {
    case SANE_TYPE_BOOL:
        buffer[0] = value.toBool() ? SANE_TRUE : SANE_FALSE;
        break;
    case SANE_TYPE_INT:
    case SANE_TYPE_FIXED: {
        const double number = constrained(*descriptor, value.toDouble());
        // Example, once the constraint has left the number unchanged: 600.4 on an Int option is
        // stored as 600, and 1.5 on a Fixed option as 98304.
        const SANE_Word word = descriptor->type == SANE_TYPE_FIXED ? SANE_FIX(number) : SANE_Word(std::nearbyint(number));
        // Every word of a vector option takes the value.
        for (int w = 0; w < std::max<int>(1, descriptor->size / int(sizeof(SANE_Word))); ++w) buffer[std::size_t(w)] = word;
        break;
    }
    case SANE_TYPE_STRING: {
        const QByteArray text = value.toString().toUtf8();
        // At most size − 1 bytes go into the zeroed buffer, so the string stays terminated and a
        // longer text is cut.
        std::memcpy(buffer.data(), text.constData(), std::min<std::size_t>(std::size_t(text.size()), std::size_t(descriptor->size - 1)));
        break;
    }
    default:
        break;
    }
    SANE_Int info = 0;
    check(sane_control_option(handleOf(handle_), index, SANE_ACTION_SET_VALUE, buffer.data(), &info));
    // The change may have changed the option itself (a reload of the options).
    descriptor = sane_get_option_descriptor(handleOf(handle_), index);
    // If the option can no longer be described or read, the requested value is returned in place
    // of the one the device took.
    if (!descriptor) return value;
    std::vector<SANE_Word> taken = valueBuffer(*descriptor);
    if (sane_control_option(handleOf(handle_), index, SANE_ACTION_GET_VALUE, taken.data(), nullptr) != SANE_STATUS_GOOD) return value;
    return valueOf(*descriptor, taken);
}

void Scanner::cancel() { sane_cancel(handleOf(handle_)); }

QImage Scanner::scan(const std::atomic<bool>& cancelled) {
    // Whatever happens, the device's operation is ended, as SANE asks after the last frame.
    struct EndOperation {
        SANE_Handle handle;
        ~EndOperation() { sane_cancel(handle); }
    } end{handleOf(handle_)};

    ScanImageBuilder builder;
    std::vector<char> chunk(64 * 1024);
    for (bool lastFrame = false; !lastFrame;) {
        // Checked again before each frame, so a cancel between the passes of a three-pass scan
        // stops at once.
        if (cancelled) return {};
        const SANE_Status started = sane_start(handleOf(handle_));
        // The flag is checked before the status, so a cancel during sane_start returns a null
        // image even when SANE reports another failure.
        if (cancelled || started == SANE_STATUS_CANCELLED) return {};
        check(started);
        SANE_Parameters p{};
        check(sane_get_parameters(handleOf(handle_), &p));
        lastFrame = p.last_frame;
        // The Format cast relies on SANE's frame order, gray, RGB, red, green, blue, matching
        // ScanFrameLayout::Format; any other format is refused.
        if (p.format < SANE_FRAME_GRAY || p.format > SANE_FRAME_BLUE) fail(SANE_STATUS_INVAL);
        builder.beginFrame({ScanFrameLayout::Format(p.format), p.depth, p.pixels_per_line, p.bytes_per_line, p.lines});
        for (;;) {
            SANE_Int length = 0;
            // Reads go in 64 KiB chunks until SANE_STATUS_EOF ends the frame.
            const SANE_Status status = sane_read(handleOf(handle_), reinterpret_cast<SANE_Byte*>(chunk.data()), SANE_Int(chunk.size()), &length);
            if (cancelled || status == SANE_STATUS_CANCELLED) return {};
            if (status == SANE_STATUS_EOF) break;
            check(status);
            // The length is clamped into 0 to the chunk size, so a backend reporting more than it
            // could write never makes append read past the chunk.
            builder.append(chunk.data(), std::clamp<qsizetype>(length, 0, qsizetype(chunk.size())));
        }
        builder.endFrame();
    }
    return builder.image();
}

}  // namespace poremi
