using OrvexEngine;

// A trigger handler that is told which collider touched.
public delegate void ColliderHandler(Collider collider);
