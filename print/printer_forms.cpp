/*
 * Asks CUPS for a queue's media sizes and turns them into forms, each with a display name, a size
 * in 0.1 mm and its CUPS index. It also finds a form by exact size for paper lists and picks a
 * queue to start with. ofPrinter frees the destination list and its info before returning. The
 * argument-free SelectUsablePrinter tests each queue against its own destination list, so it frees
 * that list only after the choice is made.
 */
#include "print/printer_forms.h"

#include "paper/paper_info.h"

#include <cups/cups.h>
#include <cstdlib>

namespace poremi {

TPrinterForm::TPrinterForm(std::vector<PrinterFormRecord> forms) : forms_(std::move(forms)) {}

TPrinterForm TPrinterForm::ofPrinter(const QString& printer) {
    std::vector<PrinterFormRecord> forms;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    // An unknown queue name gives no destination, so no info is fetched and the result has no
    // forms.
    cups_dest_t* dest = cupsGetDest(printer.toUtf8().constData(), nullptr, count, dests);
    if (cups_dinfo_t* info = dest ? cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest) : nullptr) {
        const int media = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest, info, 0);
        // Stops at 0xFFFF because the index is kept in a quint16 id.
        for (int i = 0; i < media && i <= 0xFFFF; ++i) {
            cups_size_t size;
            // Unreadable media are skipped, so ids keep the CUPS index and can differ from
            // positions in the list.
            if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest, info, i, 0, &size)) continue;
            const char* shown = cupsLocalizeDestMedia(CUPS_HTTP_DEFAULT, dest, info, 0, &size);
            PrinterFormRecord form;
            // The localized name is used when CUPS gives one, else the media keyword; either is
            // cut to 64 characters.
            form.name = QString::fromUtf8(shown ? shown : size.media).left(PrinterFormRecord::kMaxNameLength);
            // CUPS sizes are in hundredths of a millimetre.
            form.width = (size.width + 5) / 10;
            // Rounds to the nearest 0.1 mm: 29704 gives 2970, 29705 gives 2971.
            form.height = (size.length + 5) / 10;
            form.id = quint16(i);
            forms.push_back(form);
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(count, dests);
    return TPrinterForm(std::move(forms));
}

int TPrinterForm::findForm(int width, int height) const {
    for (std::size_t i = 0; i < forms_.size(); ++i)
        if (forms_[i].width == width && forms_[i].height == height) return int(i);
    return -1;
}

QString paperSizeText(const TPaperInfo& paper, const TPrinterForm& forms) {
    const int form = forms.findForm(paper.width(), paper.height());
    if (form >= 0) return forms.getForm(form).name;
    return QStringLiteral("%1x%2mm").arg(millimetreText(paper.width()), millimetreText(paper.height()));
}

QString SelectUsablePrinter(const std::vector<PrinterQueue>& queues, const std::function<bool(const QString&)>& canOpen) {
    for (const PrinterQueue& queue : queues)
        if (queue.isDefault && canOpen(queue.name)) return queue.name;
    for (const PrinterQueue& queue : queues)
        if (canOpen(queue.name)) return queue.name;
    return {};
}

QString SelectUsablePrinter() {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    const auto accepting = [dests, count](const QString& name) {
        const cups_dest_t* dest = cupsGetDest(name.toUtf8().constData(), nullptr, count, dests);
        const char* value = dest ? cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options) : nullptr;
        // A queue without the "printer-is-accepting-jobs" option counts as accepting; one missing
        // from the destination list does not.
        return dest && (!value || qstrcmp(value, "true") == 0);
    };
    const QString chosen = SelectUsablePrinter(printerQueues(), accepting);
    cupsFreeDests(count, dests);
    return chosen;
}

}  // namespace poremi
