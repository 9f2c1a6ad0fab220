// The version is held once, in project() of the build: the caption of the main
// window and the description for software centres both carry it.

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

#include "support/window_fixture.hpp"

namespace tarifolux {
namespace {

// Both given by the build: the version project() declares, and the
// description as it is installed.
const QString kProjectVersion = QStringLiteral(TARIFOLUX_PROJECT_VERSION);
const QString kMetainfo = QStringLiteral(TARIFOLUX_METAINFO);

// The versions of the description's releases, newest first as the format has them.
QStringList releaseVersions(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QStringList versions;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("release")) {
            versions << xml.attributes().value(QLatin1String("version")).toString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return versions;
}

using Version = testing::WindowFixture;

TEST_F(Version, CaptionAndDescriptionCarryTheVersionOfTheBuild) {
    ASSERT_FALSE(kProjectVersion.isEmpty());
    EXPECT_TRUE(windows.form1()->windowTitle().endsWith(QStringLiteral("   V") + kProjectVersion))
        << windows.form1()->windowTitle().toStdString();

    const QStringList releases = releaseVersions(kMetainfo);
    ASSERT_FALSE(releases.isEmpty());
    EXPECT_EQ(releases.first(), kProjectVersion);
}

}  // namespace
}  // namespace tarifolux
