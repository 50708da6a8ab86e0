using System.Runtime.CompilerServices;

// The GUI library's NUnit tests reach the layout tree and the helpers behind the controls.
[assembly: InternalsVisibleTo("GUIApiTests")]
