/*
 * Sends SCSI commands to a Linux device node through the SG_IO ioctl. The constructor opens the
 * node once and keeps the message of a failed open, which each execute then returns. The
 * destructor closes the node. Each command gets its own data and sense buffers, and a short
 * transfer trims the returned data.
 */
#include "music/cd/sg_io_transport.h"

#include "base/format.h"

#include <QtCore/QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace poremi {
namespace {

constexpr int kSenseLength = 32;
// The host and driver statuses of a command that ran out of time.
constexpr int kHostTimedOut = 0x03;
constexpr int kDriverTimedOut = 0x06;

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

SgIoTransport::SgIoTransport(const QString& devicePath) : path_(devicePath) {
    // O_NONBLOCK lets the cdrom driver open the node with no disc loaded.
    fd_ = ::open(QFile::encodeName(devicePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        openError_ = error == EACCES || error == EPERM
                         ? format(QStringLiteral("%s を開く権限がありません（cdromグループに入っているか確かめてください）"), {devicePath})
                         : format(QStringLiteral("%s を開けません（%s）"), {devicePath, systemError(error)});
    }
}

SgIoTransport::~SgIoTransport() {
    if (fd_ >= 0) ::close(fd_);
}

ScsiAnswer SgIoTransport::execute(QByteArrayView commandBlock, int dataLength) {
    ScsiAnswer answer;
    if (fd_ < 0) {
        answer.error = openError_;
        return answer;
    }
    QByteArray command(commandBlock.data(), commandBlock.size());
    // A negative length is treated as no data.
    QByteArray data(qMax(dataLength, 0), '\0');
    unsigned char sense[kSenseLength] = {};
    sg_io_hdr_t io;
    std::memset(&io, 0, sizeof io);
    io.interface_id = 'S';
    io.cmdp = reinterpret_cast<unsigned char*>(command.data());
    io.cmd_len = static_cast<unsigned char>(command.size());
    // An empty buffer gives a command with no data phase.
    io.dxfer_direction = data.isEmpty() ? SG_DXFER_NONE : SG_DXFER_FROM_DEV;
    io.dxferp = data.isEmpty() ? nullptr : data.data();
    io.dxfer_len = static_cast<unsigned>(data.size());
    io.sbp = sense;
    io.mx_sb_len = kSenseLength;
    io.timeout = kTimeoutMs;
    // A failing ioctl means the command never ran, so no status or sense is read.
    if (::ioctl(fd_, SG_IO, &io) < 0) {
        answer.error = format(QStringLiteral("%s にコマンドを送れません（%s）"), {path_, systemError(errno)});
        return answer;
    }
    if (io.sb_len_wr > 0) answer.sense = QByteArray(reinterpret_cast<const char*>(sense), io.sb_len_wr);
    // Anything but SG_INFO_OK fails. A host or driver timeout gets its own message, and anything
    // else gets the sense data in words.
    if ((io.info & SG_INFO_OK_MASK) != SG_INFO_OK) {
        answer.error = io.host_status == kHostTimedOut || (io.driver_status & 0x0F) == kDriverTimedOut
                           ? format(QStringLiteral("%s が10秒以内に応答しませんでした"), {path_})
                           : format(QStringLiteral("%s: %s"), {path_, senseText(answer.sense)});
        return answer;
    }
    // resid counts the bytes the drive did not send, so asking 100 and getting 20 leaves resid 80
    // and 20 bytes of data.
    data.truncate(qMax(0, data.size() - io.resid));
    answer.ok = true;
    answer.data = data;
    return answer;
}

}  // namespace poremi
