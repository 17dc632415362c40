#pragma once

#include <QString>

namespace garno7 {

inline constexpr QStringView kProgramTitle = u"GARNO7";

enum class MessageIcon { None, Information, Critical };

struct Message {
    QString text; // lines joined by a single line feed
    MessageIcon icon = MessageIcon::None;
    QString title = kProgramTitle.toString();
};

// Shows a modal message box and returns when the user has closed it.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual void show(const Message &message) = 0;
};

} // namespace garno7
