// oxlet-genconfig: writes a generated configuration as the program's configuration file is
// stored (UTF-16 LE with a byte-order mark), to try the program or a profiler on a large one.
//
//   oxlet-genconfig small|large|large2|large4 <file> [server address]
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: %s small|large|large2|large4 <file> [server address]\n",
                     argv[0]);
        return 2;
    }
    for (const Bench::ConfigurationSize &size : Bench::AllSizes()) {
        if (size.Name != args[1])
            continue;
        QFile file(args[2]);
        const QByteArray bytes =
            Bench::Utf16File(Bench::GenerateConfiguration(size, args.value(3)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(args[2]), qPrintable(file.errorString()));
            return 1;
        }
        std::printf("%s: %lld bytes; sign in as %s with %s\n", qPrintable(args[2]),
                    static_cast<long long>(bytes.size()), qPrintable(Bench::SignInUserName(size)),
                    qPrintable(Bench::SignInPassword(size)));
        return 0;
    }
    std::fprintf(stderr, "unknown size %s\n", qPrintable(args[1]));
    return 2;
}
