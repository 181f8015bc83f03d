#pragma once
#include <functional>
#include <string>

// An advisory hold on a folder that every running copy of the program keeps on the folder it
// writes in, so that one copy can tell whether another is there. All copies share the hold; one
// copy has it alone only while no other holds it, which is when work that would disturb another
// copy's writes may run. Nothing is made in the folder; the system lets go of the hold when the
// process ends, however it ends.
class PlatformFolderLock {
public:
    // What hold found.
    enum class Hold {
        Alone,  // no other copy held the folder: whileAlone ran before any other could take it
        Shared, // another copy holds the folder: whileAlone did not run
        Failed, // the folder cannot be held, or not alone (why says why): whileAlone did not run
    };

    PlatformFolderLock() = default;
    ~PlatformFolderLock();
    PlatformFolderLock(const PlatformFolderLock&) = delete;
    PlatformFolderLock& operator=(const PlatformFolderLock&) = delete;

    // Takes the hold on folder for this object's life, letting go of an earlier one; whileAlone
    // runs first when no other copy holds it. A copy that has the folder alone for its own work
    // at that moment is waited for, up to about two seconds; held() then tells whether the hold
    // could be taken, and the copy runs on without one when it could not.
    Hold hold(const std::string& folder, const std::function<void()>& whileAlone, std::string& why);

    // Lets go of the hold; nothing when none is held.
    void release();

    bool held() const { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};
