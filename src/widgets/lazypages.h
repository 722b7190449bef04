#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QString>

class QTabWidget;
class QWidget;

namespace qf {

// Tab pages that are made when they are first shown or first needed, not with their
// window. A window of many pages spends most of its opening on making controls the user
// may never look at (Qt wires up every line edit, combo and list as it is made); a page
// made later looks and works the same, and is made before its tab shows it.
//
//     lazy_->addTab(QStringLiteral("Notes"), [this] { notes_ = new NotesPage; return notes_; });
//     lazy_->whenBuilt(kNotes, [this, rows] { fillNotes(notes_->ListView1, rows); });
//     NotesPage* notes() { return lazy_->built(kNotes, notes_); }
//
// Each page sits in a holder of its own in the tab, without margins, so that it is laid
// out as it would be as the tab's page. Pages added with QTabWidget::addTab are made at
// once as before.
class LazyPages : public QObject {
    Q_OBJECT
public:
    explicit LazyPages(QTabWidget* tabs);

    // Appends a tab whose page make() makes (and returns) when it is first needed.
    // Returns the tab's index.
    int addTab(std::function<QWidget*()> make, const QString& label);
    // Makes the page of that tab now, if it is one of these and not made yet, and runs
    // what waited for it.
    void build(int index);
    // Makes every page not made yet: before something reads all pages, or looks for a
    // control by name.
    void buildAll();
    bool isBuilt(int index) const;
    // The page of that tab, made now if it is not made yet: page is the pointer that the
    // tab's make() sets.
    template <class P> P* built(int index, P* const& page) {
        build(index);
        return page;
    }
    // Runs op at once when the page of that tab is made (or is not one of these), else
    // right after it is made; ops run in the order they were handed over.
    void whenBuilt(int index, std::function<void()> op);

private:
    struct Page {
        QWidget* holder = nullptr;
        std::function<QWidget*()> make; // empty once the page is made
        std::vector<std::function<void()>> waiting;
    };
    Page* pageAt(int index);
    const Page* pageAt(int index) const;

    QTabWidget* tabs_;
    std::vector<std::pair<int, Page>> pages_; // by tab index
};

// Makes every page of every LazyPages inside root (root included).
void buildAllPages(const QObject* root);

} // namespace qf
