using OrvexEngine;

public delegate void TextureCallback(Texture2D texture);
