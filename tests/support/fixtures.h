#pragma once

// What tests, benchmarks and fuzz targets share: the test locales, the
// worked example and a message presenter that records instead of showing.

#include "calc/pile_design.h"
#include "calc/quantities.h"
#include "command/field_store.h"
#include "command/message.h"
#include "pile_examples.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <initializer_list>
#include <utility>

namespace garno7 {

// A decimal comma and a decimal point.
inline const QLocale kComma{QLocale::Portuguese, QLocale::Brazil};
inline const QLocale kPoint{QLocale::English, QLocale::UnitedStates};

using TypedTexts = QList<std::pair<Quantity, QString>>;

// The worked example's fourteen texts in Tab order, as a user of `locale`
// types them, with Bb 60, Hb 80, Deb 10 and Det 20; `changes` replace texts.
TypedTexts workedExampleTexts(const QLocale &locale = kComma, const TypedTexts &changes = {});

// A store holding those texts.
InMemoryFieldStore workedExampleStore(const QLocale &locale = kComma, const TypedTexts &changes = {});

class RecordingPresenter final : public MessagePresenter {
public:
    void show(const Message &message) override { shown.append(message); }
    QList<Message> shown;
};

} // namespace garno7
