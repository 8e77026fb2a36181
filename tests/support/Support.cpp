// Keeps the support library non-empty; the fakes themselves are header-only.
namespace testing_support {
int supportLibraryAnchor = 0;
}
