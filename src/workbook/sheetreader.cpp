/*
 * Reads the first sheet of an .xlsx workbook into SheetContents by unpacking its XML parts with
 * libzip and walking each with a stream reader that rejects document type declarations. readSheet
 * sets the order. styles.xml becomes a list of bold and red flags per cell format, and
 * sharedStrings.xml becomes a list of texts. workbook.xml and its relationships give the sheet's
 * part name, and core.xml gives the title. Each sheet cell then takes its flags from the format
 * list by its s index, and its text from the string list when its type is s. Each part is read
 * under limits.maxPartBytes, and string and cell counts are held to limits.maxCells.
 */
#include "sheetreader.h"

#include <optional>

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

namespace qf {

namespace {

// Owns one open archive for its lifetime; copying is deleted so the handle is discarded only once.
class ZipArchive {
public:
    explicit ZipArchive(const QString& path) {
        int err = 0;
        // QFile::encodeName gives the path in the file system's encoding; when opening fails,
        // libzip leaves its error code in err, which goes into the message.
        zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
        if (!zip_)
            throw SheetError(QStringLiteral("%1 is not a workbook (zip error %2)").arg(path).arg(err));
    }
    // zip_discard closes the archive without writing anything back, which suits the read-only
    // open.
    ~ZipArchive() { zip_discard(zip_); }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // The unpacked part, nothing when the archive has no such part. Reads at most cap
    // bytes whatever the archive claims the size to be.
    std::optional<QByteArray> read(const QString& name, qint64 cap) const {
        // A name the archive does not hold gives a negative index, which read reports as an empty
        // optional rather than an error, so optional parts such as styles can be passed over.
        const zip_int64_t index = zip_name_locate(zip_, name.toUtf8().constData(), 0);
        if (index < 0)
            return std::nullopt;
        zip_file_t* f = zip_fopen_index(zip_, zip_uint64_t(index), 0);
        if (!f)
            throw SheetError(QStringLiteral("cannot unpack %1").arg(name));
        QByteArray out;
        char buf[65536];
        for (;;) {
            const zip_int64_t n = zip_fread(f, buf, sizeof buf);
            if (n < 0) {
                zip_fclose(f);
                throw SheetError(QStringLiteral("cannot unpack %1").arg(name));
            }
            if (n == 0)
                break;
            // The cap is checked before each chunk of up to 64 KiB is appended, so out never grows
            // past cap: with a cap of 16 MiB, a part that unpacks to 16 MiB and one byte throws on
            // its last chunk.
            if (out.size() + n > cap) {
                zip_fclose(f);
                throw SheetError(QStringLiteral("%1 is larger than a template may be").arg(name));
            }
            out.append(buf, qsizetype(n));
        }
        zip_fclose(f);
        return out;
    }

    // Like read, except that an absent part is an error.
    QByteArray require(const QString& name, qint64 cap) const {
        auto part = read(name, cap);
        if (!part)
            throw SheetError(QStringLiteral("the workbook has no %1").arg(name));
        return *part;
    }

private:
    zip_t* zip_ = nullptr;
};

// A reader that refuses document type declarations, and with them every entity they
// could declare.
class Xml : public QXmlStreamReader {
public:
    Xml(const QByteArray& data, const QString& part) : QXmlStreamReader(data), part_(part) {}

    // Advances one token and tells whether there is more to read; a DTD token throws before
    // anything it declares can be used, and a parse error throws with the part's name rather than
    // quietly ending the loop.
    bool step() {
        if (atEnd())
            return false;
        if (readNext() == DTD)
            throw SheetError(part_ + QStringLiteral(" declares a document type"));
        if (hasError())
            throw SheetError(part_ + QStringLiteral(" is malformed: ") + errorString());
        return !atEnd();
    }
    bool starts(QLatin1StringView name) const { return isStartElement() && this->name() == name; }
    bool ends(QLatin1StringView name) const { return isEndElement() && this->name() == name; }
    // The text of the current element and the elements inside it, with the same checks;
    // leaves the reader on the element's end.
    QString elementText() {
        QString out;
        // level counts the elements open since the current one: a start adds one, an end takes one
        // away, and the loop stops at the end that closes the starting element, so text inside
        // nested elements is joined, as <t>a<x>b</x>c</t> gives abc.
        int level = 1;
        while (level > 0 && step()) {
            if (isCharacters())
                out += QXmlStreamReader::text();
            else if (isStartElement())
                ++level;
            else if (isEndElement())
                --level;
        }
        return out;
    }
    QStringView attr(QLatin1StringView name) const { return attributes().value(name); }

private:
    QString part_;
};

// Only the last six hex digits count, so the ARGB value FFFF0000 and the RGB value ff0000 are both
// red.
bool isRed(QStringView rgb) {
    return rgb.size() >= 6 && rgb.right(6).compare(u"FF0000", Qt::CaseInsensitive) == 0;
}

// An element such as <b/> with no val switches the flag on; a val other than 1 or true, such as 0
// or false, switches it off.
bool flagOn(QStringView val) {
    return val.isEmpty() || val == u"1" || val == u"true";
}

struct Style {
    bool bold = false;
    bool redFill = false;
    bool redFont = false;
};

// Fonts and fills are collected in document order, so their positions are the ids each cellXfs xf
// refers to, and the returned list is indexed in turn by a cell's s attribute. A workbook without
// styles.xml gives an empty list, so each of its cells stays plain.
QList<Style> readStyles(const ZipArchive& zip, const SheetReadLimits& limits) {
    const auto data = zip.read(QStringLiteral("xl/styles.xml"), limits.maxPartBytes);
    if (!data)
        return {};
    struct Font {
        bool bold = false;
        bool red = false;
    };
    QList<Font> fonts;
    QList<bool> fills;
    QList<Style> xfs;
    // Set by the latest patternFill, so that the fgColor after it counts as red fill only when the
    // pattern is solid.
    bool solid = false;
    Xml xml(*data, QStringLiteral("styles"));
    // Tracks which of the three sections the reader is inside, since font, fill and xf elements
    // are only counted there; the end of a section returns it to None.
    enum class In { None, Fonts, Fills, CellXfs } in = In::None;
    while (xml.step()) {
        if (xml.starts(QLatin1StringView("fonts")))
            in = In::Fonts;
        else if (xml.starts(QLatin1StringView("fills")))
            in = In::Fills;
        else if (xml.starts(QLatin1StringView("cellXfs")))
            in = In::CellXfs;
        else if (xml.ends(QLatin1StringView("fonts")) || xml.ends(QLatin1StringView("fills")) ||
                 xml.ends(QLatin1StringView("cellXfs")))
            in = In::None;
        else if (in == In::Fonts && xml.starts(QLatin1StringView("font")))
            fonts.append(Font{});
        else if (in == In::Fonts && !fonts.isEmpty() && xml.starts(QLatin1StringView("b")))
            fonts.last().bold = flagOn(xml.attr(QLatin1StringView("val")));
        else if (in == In::Fonts && !fonts.isEmpty() && xml.starts(QLatin1StringView("color")))
            fonts.last().red = isRed(xml.attr(QLatin1StringView("rgb")));
        else if (in == In::Fills && xml.starts(QLatin1StringView("fill")))
            fills.append(false);
        else if (in == In::Fills && xml.starts(QLatin1StringView("patternFill")))
            solid = xml.attr(QLatin1StringView("patternType")) == u"solid";
        // A solid fill shows its foreground colour.
        else if (in == In::Fills && !fills.isEmpty() && xml.starts(QLatin1StringView("fgColor")))
            fills.last() = solid && isRed(xml.attr(QLatin1StringView("rgb")));
        else if (in == In::CellXfs && xml.starts(QLatin1StringView("xf"))) {
            // A missing fontId or fillId reads as 0, the first font or fill; an id outside the
            // lists leaves that flag off.
            const int font = xml.attr(QLatin1StringView("fontId")).toInt();
            const int fill = xml.attr(QLatin1StringView("fillId")).toInt();
            Style s;
            if (font >= 0 && font < fonts.size()) {
                s.bold = fonts.at(font).bold;
                s.redFont = fonts.at(font).red;
            }
            if (fill >= 0 && fill < fills.size())
                s.redFill = fills.at(fill);
            xfs.append(s);
        }
    }
    return xfs;
}

// Each si becomes one entry in order, so a cell's shared-string index is its position here; the
// text of each t in the si is joined, which covers rich text split into runs, while phonetic runs
// are consumed whole so their t is not added.
QStringList readSharedStrings(const ZipArchive& zip, const SheetReadLimits& limits) {
    const auto data = zip.read(QStringLiteral("xl/sharedStrings.xml"), limits.maxPartBytes);
    if (!data)
        return {};
    QStringList out;
    Xml xml(*data, QStringLiteral("sharedStrings"));
    QString current;
    while (xml.step()) {
        if (xml.starts(QLatin1StringView("si")))
            current.clear();
        else if (xml.starts(QLatin1StringView("rPh")))
            xml.elementText(); // the phonetic reading is not part of the value
        else if (xml.starts(QLatin1StringView("t")))
            current += xml.elementText();
        else if (xml.ends(QLatin1StringView("si"))) {
            out.append(current);
            // Checked after each append, so maxCells strings are allowed and one more throws.
            if (out.size() > limits.maxCells)
                throw SheetError(QStringLiteral("the workbook holds more strings than a template may"));
        }
    }
    return out;
}

// The part name of the first sheet, from the workbook and its relationships.
QString firstSheetPart(const ZipArchive& zip, const SheetReadLimits& limits) {
    // workbook.xml names the sheet's part only through a relationship id; the loop stops at the
    // first sheet element, and the id attribute is matched by its local name, whatever its
    // namespace prefix.
    QString relId;
    {
        Xml xml(zip.require(QStringLiteral("xl/workbook.xml"), limits.maxPartBytes),
                QStringLiteral("workbook"));
        while (relId.isEmpty() && xml.step()) {
            if (!xml.starts(QLatin1StringView("sheet")))
                continue;
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                if (a.name() == u"id")
                    relId = a.value().toString();
            }
            if (relId.isEmpty())
                throw SheetError(QStringLiteral("the workbook's first sheet has no relationship"));
        }
    }
    // Reached when workbook.xml holds no sheet element at all.
    if (relId.isEmpty())
        throw SheetError(QStringLiteral("the workbook has no sheet"));
    Xml xml(zip.require(QStringLiteral("xl/_rels/workbook.xml.rels"), limits.maxPartBytes),
            QStringLiteral("relationships"));
    while (xml.step()) {
        if (!xml.starts(QLatin1StringView("Relationship")) || xml.attr(QLatin1StringView("Id")) != relId)
            continue;
        const QString target = xml.attr(QLatin1StringView("Target")).toString();
        // A target starting with a slash is taken from the archive root, any other from xl/:
        // worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml. cleanPath folds .. segments, so
        // a target that climbs above the root starts with .. and is refused.
        const QString part = target.startsWith(u'/') ? QDir::cleanPath(target.mid(1))
                                                     : QDir::cleanPath(QStringLiteral("xl/") + target);
        if (part.startsWith(QStringLiteral("..")))
            throw SheetError(QStringLiteral("the first sheet lies outside the workbook"));
        return part;
    }
    // No relationship carries the sheet's id.
    throw SheetError(QStringLiteral("the workbook's first sheet is missing"));
}

// "B12" -> row 12, column 2.
bool parseReference(QStringView ref, int& row, int& column) {
    qsizetype i = 0;
    int c = 0;
    while (i < ref.size() && ref.at(i).isLetter() && ref.at(i).unicode() < 128) {
        // Letters are read as a base-26 number with A as 1: AB3 gives 1*26+2 = 28. Only ASCII
        // letters count, and the column is checked against kMaxColumn after each letter, so a long
        // run of letters is refused early.
        c = c * 26 + (ref.at(i).toUpper().unicode() - u'A' + 1);
        if (c > kMaxColumn)
            return false;
        ++i;
    }
    // A reference needs at least one letter and something after the letters, which must be a whole
    // row number from 1 to kMaxRow; otherwise false is returned and row and column are left as
    // they were.
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1 || r > kMaxRow)
        return false;
    row = r;
    column = c;
    return true;
}

// The title is the text of the first title element in the core properties; a workbook without that
// part or element gives an empty title.
QString readTitle(const ZipArchive& zip, const SheetReadLimits& limits) {
    const auto data = zip.read(QStringLiteral("docProps/core.xml"), limits.maxPartBytes);
    if (!data)
        return {};
    Xml xml(*data, QStringLiteral("core properties"));
    while (xml.step()) {
        if (xml.starts(QLatin1StringView("title")))
            return xml.elementText();
    }
    return {};
}

} // namespace

// A linear scan that returns the first cell with that row and column, in the order the cells were
// read.
const SheetCell* SheetContents::cell(int row, int column) const {
    for (const SheetCell& c : cells) {
        if (c.row == row && c.column == column)
            return &c;
    }
    return nullptr;
}

SheetContents readSheet(const QString& path, const SheetReadLimits& limits) {
    // Checked before opening, so a missing file gets its own message rather than a libzip error
    // code.
    if (!QFile::exists(path))
        throw SheetError(QStringLiteral("%1 does not exist").arg(path));
    const ZipArchive zip(path);
    // Styles and shared strings are read before the sheet, since its cells refer to both by index.
    const QList<Style> styles = readStyles(zip, limits);
    const QStringList shared = readSharedStrings(zip, limits);
    const QString part = firstSheetPart(zip, limits);

    SheetContents out;
    out.title = readTitle(zip, limits);
    Xml xml(zip.require(part, limits.maxPartBytes), QStringLiteral("the first sheet"));
    // The position of the last row and cell seen, used for elements that omit their r attribute.
    int row = 0;
    int column = 0;
    while (xml.step()) {
        if (xml.starts(QLatin1StringView("row"))) {
            const QStringView r = xml.attr(QLatin1StringView("r"));
            // A row without r follows the previous one, so after row 4 comes row 5; column
            // restarts so that the first cell without r in the row is column 1.
            row = r.isEmpty() ? row + 1 : r.toInt();
            column = 0;
            if (row < 1 || row > kMaxRow)
                throw SheetError(QStringLiteral("a row of the sheet lies outside it"));
            continue;
        }
        if (!xml.starts(QLatin1StringView("c")))
            continue;
        SheetCell cell;
        const QStringView ref = xml.attr(QLatin1StringView("r"));
        // A cell without r is the one after the previous cell of its row.
        if (ref.isEmpty()) {
            cell.row = row;
            cell.column = column + 1;
        } else if (!parseReference(ref, cell.row, cell.column)) {
            throw SheetError(QStringLiteral("the sheet names a cell outside it: ") + ref.toString());
        }
        // Catches a cell without r that comes before any row element (row 0), and one counted past
        // the last column.
        if (cell.row < 1 || cell.column > kMaxColumn)
            throw SheetError(QStringLiteral("a cell of the sheet lies outside it"));
        column = cell.column;
        const QString type = xml.attr(QLatin1StringView("t")).toString();
        // An absent s reads as 0, the workbook's first cell format; an index outside the list
        // leaves the cell plain.
        const qsizetype styleIndex = xml.attr(QLatin1StringView("s")).toInt();
        if (styleIndex >= 0 && styleIndex < styles.size()) {
            cell.bold = styles.at(styleIndex).bold;
            cell.redFill = styles.at(styleIndex).redFill;
            cell.redFont = styles.at(styleIndex).redFont;
        }
        QString value;
        bool hasValue = false;
        // Reads the cell's children up to its end: a v is the stored value, the t elements of an
        // inline string are joined, and phonetic and formula text are consumed so they are not
        // taken as the value.
        while (xml.step() && !xml.ends(QLatin1StringView("c"))) {
            if (xml.starts(QLatin1StringView("v"))) {
                value = xml.elementText();
                hasValue = true;
            } else if (xml.starts(QLatin1StringView("t"))) { // inside an inline string
                value += xml.elementText();
                hasValue = true;
            } else if (xml.starts(QLatin1StringView("rPh"))) {
                xml.elementText();
            } else if (xml.starts(QLatin1StringView("f"))) {
                xml.elementText(); // the formula itself is never taken over
            }
        }
        // A cell with neither a value nor any flag is dropped; a styled empty cell is kept so that
        // its formatting is carried over.
        if (!hasValue && !cell.bold && !cell.redFill && !cell.redFont)
            continue;
        // Type s holds an index into the shared strings, and that index must exist.
        if (type == u"s") {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            if (!ok || index < 0 || index >= shared.size())
                throw SheetError(QStringLiteral("a cell refers to a string the workbook does not have"));
            cell.text = shared.at(index);
        } else if (type.isEmpty() || type == u"n" || type == u"b") {
            // Cells with no type, n or b are read as numbers, so a boolean becomes 0 or 1; a
            // styled cell of these types without a value is kept as a cell that is not a number
            // and has empty text.
            if (hasValue) {
                bool ok = false;
                cell.number = value.trimmed().toDouble(&ok);
                if (!ok)
                    throw SheetError(QStringLiteral("a number cell holds ") + value);
                cell.isNumber = true;
            }
        } else {
            cell.text = value; // inline strings, formula results, errors, dates as text
        }
        out.cells.append(cell);
        // Checked after each append, as with the shared strings.
        if (out.cells.size() > limits.maxCells)
            throw SheetError(QStringLiteral("the sheet holds more cells than a template may"));
    }
    return out;
}

} // namespace qf
