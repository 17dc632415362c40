#include "batch/streaming_save_file.h"

namespace garno7 {

StreamingSaveFile::StreamingSaveFile(const QString &path) : file_(path)
{
}

std::optional<QString> StreamingSaveFile::open()
{
    failure_ = file_.open();
    if (!failure_)
        buffer_.reserve(kWriteBytes + kWriteBytes / 4);
    return failure_;
}

bool StreamingSaveFile::writeBuffer()
{
    if (!failure_)
        failure_ = file_.write(buffer_);
    buffer_.resize(0);
    return !failure_;
}

std::optional<QString> StreamingSaveFile::commit()
{
    if (!writeBuffer())
        return failure_;
    failure_ = file_.commit();
    return failure_;
}

void StreamingSaveFile::cancel()
{
    file_.cancel();
    buffer_.clear();
}

} // namespace garno7
