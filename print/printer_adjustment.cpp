/*
 * Stores one printer's position and scale adjustment in the settings store, each printer under its
 * own key built from the settings key and the percent-encoded queue name. Reading and writing both
 * bring every value within the struct's limits. A value that is missing or not a number reads as
 * 0. applyTo turns the stored hundredths of a percent into the job's scale factors.
 */
#include "print/printer_adjustment.h"

#include "platform/settings_store.h"
#include "print/print_job_settings.h"

#include <QtCore/QUrl>
#include <algorithm>

namespace poremi {
namespace {

// One key per printer below the settings; names are escaped so that no "\" splits them.
QString printerKey(const QString& settingsKey, const QString& printer) {
    const QString base = settingsKey.isEmpty() ? QStringLiteral("Settings") : settingsKey;
    // Percent-encoding turns a "\" in the queue name into "%5C", so a name such as "A\B" stays one
    // key level below "Printers".
    return base + QStringLiteral("\\Printers\\") + QString::fromLatin1(QUrl::toPercentEncoding(printer));
}

int readInt(const QString& key, const QString& name, int limit) {
    const auto value = SettingsStore::instance().value(key, name);
    bool ok = false;
    const int number = value ? value->toInt(&ok) : 0;
    // A missing or non-numeric value gives 0, not a limit; a stored ScaleX of 5000 reads as 200.
    return ok ? std::clamp(number, -limit, limit) : 0;
}

PrinterAdjustment clamped(const PrinterAdjustment& a) {
    const auto clamp = [](int v, int limit) { return std::clamp(v, -limit, limit); };
    return {QPoint(clamp(a.offset.x(), PrinterAdjustment::kMaxOffset), clamp(a.offset.y(), PrinterAdjustment::kMaxOffset)),
            clamp(a.scaleX, PrinterAdjustment::kMaxScale), clamp(a.scaleY, PrinterAdjustment::kMaxScale)};
}

}  // namespace

void PrinterAdjustment::applyTo(TPrintSpec& spec) const {
    spec.offset = offset;
    // For example, scaleX 150 gives 1.015 and −200 gives 0.98; the offset passes through unchanged
    // in 0.1 mm.
    spec.scaleX = 1.0 + scaleX / 10000.0;
    spec.scaleY = 1.0 + scaleY / 10000.0;
}

PrinterAdjustment readPrinterAdjustment(const QString& settingsKey, const QString& printer) {
    const QString key = printerKey(settingsKey, printer);
    return {QPoint(readInt(key, QStringLiteral("OffsetX"), PrinterAdjustment::kMaxOffset),
                   readInt(key, QStringLiteral("OffsetY"), PrinterAdjustment::kMaxOffset)),
            readInt(key, QStringLiteral("ScaleX"), PrinterAdjustment::kMaxScale),
            readInt(key, QStringLiteral("ScaleY"), PrinterAdjustment::kMaxScale)};
}

void writePrinterAdjustment(const QString& settingsKey, const QString& printer, const PrinterAdjustment& adjustment) {
    const PrinterAdjustment a = clamped(adjustment);
    const QString key = printerKey(settingsKey, printer);
    SettingsStore& store = SettingsStore::instance();
    store.setValue(key, QStringLiteral("OffsetX"), a.offset.x());
    store.setValue(key, QStringLiteral("OffsetY"), a.offset.y());
    store.setValue(key, QStringLiteral("ScaleX"), a.scaleX);
    store.setValue(key, QStringLiteral("ScaleY"), a.scaleY);
    // Called once, after all four values are set.
    store.sync();
}

}  // namespace poremi
