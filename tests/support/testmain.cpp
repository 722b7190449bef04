// The main of every test folder's binary: runs the one test class its first argument
// names (see testmain.h).
#include "testmain.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace qf::test {

namespace {

struct TestClass {
    std::string name;
    std::string file; // base name of the source file
    TestClassRunner run;
};

std::vector<TestClass>& testClasses() {
    static std::vector<TestClass> classes;
    return classes;
}

std::string baseName(const char* path) {
    std::string name(path);
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const auto dot = name.find('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

bool registerTestClass(const char* name, const char* file, TestClassRunner run) {
    TestClass added{name, baseName(file), run};
    for (const TestClass& c : testClasses()) {
        if (c.name == added.name || c.file == added.file) {
            std::fprintf(stderr, "test class %s (%s) is registered twice\n", name, file);
            std::abort();
        }
    }
    testClasses().push_back(added);
    return true;
}

} // namespace qf::test

int main(int argc, char** argv) {
    using qf::test::TestClass;
    const TestClass* chosen = nullptr;
    for (const TestClass& c : qf::test::testClasses()) {
        if (argc > 1 && (c.name == argv[1] || c.file == argv[1]))
            chosen = &c;
    }
    if (!chosen) {
        if (argc > 1 && std::strcmp(argv[1], "-h") != 0 && std::strcmp(argv[1], "--help") != 0)
            std::fprintf(stderr, "%s: no test class %s\n", argv[0], argv[1]);
        std::fprintf(stderr, "usage: %s TestClass|test_file [QtTest arguments]\n", argv[0]);
        for (const TestClass& c : qf::test::testClasses())
            std::fprintf(stderr, "  %-28s %s\n", c.file.c_str(), c.name.c_str());
        return 2;
    }
    // QtTest sees the binary's name and its own arguments, as in a binary of one class.
    std::vector<char*> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    args.push_back(nullptr);
    return chosen->run(argc - 1, args.data());
}
