#include "batch/streaming_save_file.h"

namespace garno7 {

StreamingSaveFile::StreamingSaveFile(const QString &path) : file_(path)
{
}

std::optional<QString> StreamingSaveFile::open()
{
    // Unbuffered: the buffer is this class's own, so each write reaches the
    // system at once and its failure is seen where it happens.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        failure_ = file_.errorString();
    else
        buffer_.reserve(kWriteBytes + kWriteBytes / 4);
    return failure_;
}

bool StreamingSaveFile::writeBuffer()
{
    if (failure_)
        return false;
    if (file_.write(buffer_) != buffer_.size()) {
        failure_ = file_.errorString();
        file_.cancelWriting();
        return false;
    }
    buffer_.resize(0);
    return true;
}

std::optional<QString> StreamingSaveFile::commit()
{
    if (!writeBuffer())
        return failure_;
    if (!file_.flush()) {
        failure_ = file_.errorString();
        file_.cancelWriting();
        return failure_;
    }
    if (!file_.commit())
        failure_ = file_.errorString();
    return failure_;
}

void StreamingSaveFile::cancel()
{
    file_.cancelWriting();
    buffer_.clear();
}

} // namespace garno7
