using OrvexEngine;

public delegate void FacebookCallback(FacebookResult result);
