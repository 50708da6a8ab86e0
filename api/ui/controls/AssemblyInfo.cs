using System.Runtime.CompilerServices;

// The library's NUnit tests replace the frame time of tweens.
[assembly: InternalsVisibleTo("UILibraryTests")]
