/*
 * Turns a platform font record into a QFont and measures text with it. A measurement runs from
 * TQtTextMetrics::TextExtent through QtTextExtent to MetricsOf, which builds the QFont on a cache
 * miss; QtFont in turn asks MappedFontFamily for the family. The installed families and the
 * metrics cache are function-local statics filled on first use, so Qt's application object must
 * exist before the first call.
 */
#include "widgetset/qt/QtTextMetrics.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <cmath>
#include <map>
#include <tuple>

#include "widgetset/qt/QtPainter.h"

namespace {

const char* const SansFamily = "DejaVu Sans";
const char* const SerifFamily = "DejaVu Serif";
const char* const MonoFamily = "DejaVu Sans Mono";

struct TFontStandIn {
    const char* Classic;
    const char* Family;
};

constexpr TFontStandIn StandIns[] = {
    {"MS Sans Serif", SansFamily},
    {"MS Shell Dlg", SansFamily},
    {"MS Shell Dlg 2", SansFamily},
    {"System", SansFamily},
    {"Arial", SansFamily},
    {"Helvetica", SansFamily},
    {"Tahoma", SansFamily},
    {"Verdana", SansFamily},
    {"MS Serif", SerifFamily},
    {"Times New Roman", SerifFamily},
    {"Courier", MonoFamily},
    {"Courier New", MonoFamily},
    {"Fixedsys", MonoFamily},
};

const QStringList& InstalledFamilies()
{
    static const QStringList families = QFontDatabase::families();
    return families;
}

bool Installed(const QString& Family) { return InstalledFamilies().contains(Family, Qt::CaseInsensitive); }

// DejaVu's cell is about 1.16 em high; a positive height asks for the cell.
int PixelSize(int Height)
{
    if (Height < 0) return -Height;
    if (Height == 0) return 11;
    // A height of 16 gives 16 / 1.164 = 13.7, rounded to 14 pixels, whereas -16 gives 16 pixels
    // directly.
    return std::max(1, static_cast<int>(std::lround(Height / 1.164)));
}

using TFontKey = std::tuple<AnsiString, int, int, int>;

// The key holds exactly the fields QtFont reads. If QtFont comes to read another, it must be added
// here too, or two different fonts would share one set of metrics.
TFontKey KeyOf(const TFontData& Font)
{
    return {Font.Name, Font.Height, static_cast<int>(Font.Pitch), static_cast<int>(Font.Style.Bits())};
}

// Measuring is frequent (every auto-sized label, every list item), and building
// QFontMetrics is not free; the fonts of a program are few.
const QFontMetrics& MetricsOf(const TFontData& Font)
{
    static std::map<TFontKey, QFontMetrics> cache;
    TFontKey key = KeyOf(Font);
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    // The whole cache is dropped once it holds 257 fonts, so a returned reference may dangle after
    // a later miss; QtTextExtent uses it at once.
    if (cache.size() > 256) cache.clear();
    return cache.emplace(key, QFontMetrics(QtFont(Font))).first->second;
}

} // namespace

QString MappedFontFamily(const AnsiString& Name)
{
    if (IsSystemFontName(Name)) return QGuiApplication::font().family();
    QString family = QtString(Name);
    if (!family.isEmpty() && Installed(family)) return family;
    for (const TFontStandIn& standIn : StandIns) {
        if (family.compare(QString::fromLatin1(standIn.Classic), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(standIn.Family);
    }
    return QString::fromLatin1(SansFamily);
}

QFont QtFont(const TFontData& Font)
{
    QFont font(MappedFontFamily(Font.Name));
    // This replaces the whole font to keep the application's size, so it must come before the
    // style setters, whose effect it would otherwise discard.
    if (IsSystemFontName(Font.Name))
        font = QGuiApplication::font();
    else
        font.setPixelSize(PixelSize(Font.Height));
    font.setBold(Font.Style.Contains(fsBold));
    font.setItalic(Font.Style.Contains(fsItalic));
    font.setUnderline(Font.Style.Contains(fsUnderline));
    font.setStrikeOut(Font.Style.Contains(fsStrikeOut));
    if (Font.Pitch == fpFixed) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    return font;
}

TSize QtTextExtent(const AnsiString& Text, const TFontData& Font)
{
    const QFontMetrics& metrics = MetricsOf(Font);
    return TSize {metrics.horizontalAdvance(QtString(Text)), metrics.height()};
}

QStringList QtFontNames()
{
    QStringList names = InstalledFamilies();
    for (const TFontStandIn& standIn : StandIns) {
        if (Installed(QString::fromLatin1(standIn.Family)))
            names.append(QString::fromLatin1(standIn.Classic));
    }
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // std::unique drops only equal neighbours, so it relies on the sort above using the same
    // case-blind comparison. An installed Arial and the classic name Arial end as one entry.
    names.erase(
        std::unique(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
        names.end());
    return names;
}

TSize TQtTextMetrics::TextExtent(const AnsiString& Text, const TFontData& Font) const
{
    return QtTextExtent(Text, Font);
}
