/*
 * Tests KaResourceManager's registry of named resources. getResource<T> returns a live resource of
 * that name and type if one is registered; otherwise it creates a T, calls its load with the
 * requested name and registers it, and the entry goes away when the last reference is dropped.
 * TextResource counts its loads in a static so a test can tell sharing from reloading. It reads
 * the file chosen by localizedPath, which tries the plain path, then the current language's
 * folder, then an en folder, each inserted before the file name. The fixture makes a fresh
 * temporary folder the working directory and restores the previous folder and language afterwards.
 */
#include "foundation/KaCore.h"
#include "foundation/KaFile.h"
#include "foundation/KaResourceManager.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Loads the text of the file found by the shared language fallback; a file
// holding "bad" fails to load before the resource names itself.
class TextResource : public KaResource {
public:
    // Reset in SetUp, so each test counts only its own loads.
    static int loads;
    std::string text;

    bool load(const KaString& path) override
    {
        ++loads;
        // The argument is the requested name; the file actually read may be a language variant of
        // it.
        const KaPath found = KaResourceManager::localizedPath(path);
        std::ifstream in(found.c_str(), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // An empty result means no candidate exists. Content "bad" stands for a load failure;
        // returning before setName leaves the default name, which lets a test check that the
        // manager renames the resource after the request.
        if (found.size() == 0 || text == "bad") {
            text.clear();
            return false;
        }
        setName(path);
        return true;
    }
};
int TextResource::loads = 0;

// Loads nothing and only takes the requested name, so a second type can share a name with a
// TextResource.
class OtherResource : public KaResource {
public:
    bool load(const KaString& path) override
    {
        setName(path);
        return true;
    }
};

class KaResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TextResource::loads = 0;
        // The language is global state on the KaCore singleton, so it is saved here and restored
        // in TearDown to keep "fr" from leaking into later tests.
        m_savedLanguage = KaCore::instance()->language();
        m_savedFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.path()); // data paths are relative to the program folder
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_savedFolder);
        KaCore::instance()->setLanguage(m_savedLanguage);
    }

    KaResourceManager* manager() { return KaResourceManager::instance(); }

    test::TempDir m_dir;
    KaString m_savedLanguage;
    std::filesystem::path m_savedFolder;
};

} // namespace

TEST_F(KaResourceManagerTest, SecondRequestSharesTheFirstResource)
{
    m_dir.write("a/b.png", "picture");
    KaIntrusivePtr<TextResource> first = manager()->getResource<TextResource>("a/b.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "picture");
    EXPECT_STREQ(first->name().c_str(), "a/b.png");
    KaIntrusivePtr<TextResource> second = manager()->getResource<TextResource>("a/b.png");
    EXPECT_EQ(first.get(), second.get());
    // Two holders give a count of 2, so the registry itself keeps no counted reference.
    EXPECT_EQ(first->referenceCount(), 2u);
    EXPECT_EQ(TextResource::loads, 1);
    EXPECT_TRUE(manager()->exists("a/b.png"));
    EXPECT_FALSE(manager()->exists("a/B.png")); // names are case-sensitive
}

TEST_F(KaResourceManagerTest, LanguageFallbackFindsTheFileAndKeepsTheRequestedName)
{
    KaCore::instance()->setLanguage("fr");
    m_dir.write("a/en/b.png", "english");
    KaIntrusivePtr<TextResource> r = manager()->getResource<TextResource>("a/b.png");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "english");
    EXPECT_STREQ(r->name().c_str(), "a/b.png");
    // The registry is keyed by the requested name, not by the en path that was found.
    EXPECT_EQ(manager()->getResource<TextResource>("a/b.png").get(), r.get());
    EXPECT_EQ(TextResource::loads, 1);

    m_dir.write("a/fr/c.png", "francais");
    m_dir.write("a/en/c.png", "english");
    // The current language's folder is tried before en.
    EXPECT_EQ(manager()->getResource<TextResource>("a/c.png")->text, "francais");
}

TEST_F(KaResourceManagerTest, CandidatesOfAPathWithoutFolder)
{
    KaCore::instance()->setLanguage("fr");
    // Nothing found yields an empty path.
    EXPECT_EQ(KaResourceManager::localizedPath("b.png").size(), 0u);
    m_dir.write("en/b.png", "e");
    EXPECT_STREQ(KaResourceManager::localizedPath("b.png").c_str(), "en/b.png");
    m_dir.write("fr/b.png", "f");
    EXPECT_STREQ(KaResourceManager::localizedPath("b.png").c_str(), "fr/b.png");
    m_dir.write("b.png", "b");
    EXPECT_STREQ(KaResourceManager::localizedPath("b.png").c_str(), "b.png");
}

TEST_F(KaResourceManagerTest, MissingEverywhereGivesNullAndRegistersNothing)
{
    KaCore::instance()->setLanguage("fr");
    const unsigned before = manager()->count();
    test::LogCapture log;
    EXPECT_FALSE(manager()->getResource<TextResource>("a/b.png"));
    EXPECT_FALSE(manager()->exists("a/b.png"));
    EXPECT_EQ(manager()->count(), before);
    EXPECT_EQ(TextResource::loads, 0);
    // A missing file logs nothing and never calls load, unlike a failed load.
    EXPECT_EQ(log.text(), "");

    std::filesystem::create_directories(m_dir.file("a/folder.png")); // a folder is not a file
    EXPECT_FALSE(manager()->getResource<TextResource>("a/folder.png"));
}

TEST_F(KaResourceManagerTest, ReleasingTheLastReferenceUnregisters)
{
    m_dir.write("x.png", "x");
    const unsigned before = manager()->count();
    {
        KaIntrusivePtr<TextResource> r = manager()->getResource<TextResource>("x.png");
        EXPECT_EQ(manager()->count(), before + 1);
    }
    // The registry held no reference, so dropping the last outside one removed the entry.
    EXPECT_FALSE(manager()->exists("x.png"));
    EXPECT_EQ(manager()->count(), before);
    // The result is discarded and released at once; the point is only the second load.
    manager()->getResource<TextResource>("x.png");
    EXPECT_EQ(TextResource::loads, 2); // nothing kept it alive in between
}

TEST_F(KaResourceManagerTest, FailedLoadIsSharedInsteadOfRetried)
{
    m_dir.write("broken.png", "bad");
    test::LogCapture log;
    KaIntrusivePtr<TextResource> r = manager()->getResource<TextResource>("broken.png");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->text.empty());
    EXPECT_STREQ(r->name().c_str(), "broken.png"); // named after the request, not its default
    EXPECT_EQ(log.text(), "[KaResourceManager::getResource] Failed to load \"broken.png\".\n");
    // A failed resource is registered and returned like a loaded one, so load is not retried.
    EXPECT_EQ(manager()->getResource<TextResource>("broken.png").get(), r.get());
    EXPECT_EQ(TextResource::loads, 1);
}

TEST_F(KaResourceManagerTest, NamesakeOfAnotherTypeIsNotReturned)
{
    m_dir.write("shared.png", "text");
    KaIntrusivePtr<OtherResource> other = manager()->getResource<OtherResource>("shared.png");
    ASSERT_TRUE(other);
    KaIntrusivePtr<TextResource> text = manager()->getResource<TextResource>("shared.png");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "text");
    // The two pointers have unrelated types, so they are compared as KaResource.
    EXPECT_NE(static_cast<KaResource*>(text.get()), static_cast<KaResource*>(other.get()));
    // Lookup filters on type as well as name, so the OtherResource is still found.
    EXPECT_EQ(manager()->getResource<OtherResource>("shared.png").get(), other.get());
}

TEST_F(KaResourceManagerTest, NewestNamesakeIsFoundFirstAndDefaultNamesCount)
{
    OtherResource* older = new OtherResource;
    OtherResource* newer = new OtherResource;
    // Default names are given at construction, before any setName.
    KaIntrusivePtr<OtherResource> holdOlder(older), holdNewer(newer);
    // Default names are consecutive 16-digit upper-case hexadecimal numbers.
    const std::string a = older->name().c_str();
    const std::string b = newer->name().c_str();
    ASSERT_EQ(a.size(), 16u);
    EXPECT_EQ(std::stoull(b, nullptr, 16), std::stoull(a, nullptr, 16) + 1);
    EXPECT_EQ(a.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_TRUE(older->hasDefaultName());

    older->setName("twin");
    newer->setName("twin");
    // add registers an object directly, without calling load.
    manager()->add(older);
    manager()->add(newer);
    EXPECT_EQ(manager()->getResource<OtherResource>("twin").get(), newer);
    // Dropping newer's last reference unregisters it, so the lookup falls back to older.
    holdNewer = nullptr;
    EXPECT_EQ(manager()->getResource<OtherResource>("twin").get(), older);
    manager()->remove(older);
    manager()->remove(older); // absent: nothing happens
    EXPECT_FALSE(manager()->exists("twin"));
}
