#pragma once
#include <QString>

// What the reading's and the chart's windows say when they print or save their paper: one set of
// words for both, so the two windows never drift apart.
namespace varnel::ui {
inline const QString kPrint = QStringLiteral("打 印");
inline const QString kSave = QStringLiteral("保 存");
inline const QString kPrinterReady = QStringLiteral("请准备好打印机，按‘确定’开始打印！");
inline const QString kPrintWithDialog = QStringLiteral("打印…");
inline const QString kPreview = QStringLiteral("打印预览…");
}  // namespace varnel::ui
